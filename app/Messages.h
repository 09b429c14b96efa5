#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/WriteOutcome.h"
#include "app/WriteRequest.h"
#include "gamefolder/ModLoader.h"
#include "platform/system/Failure.h"
#include "platform/system/LocalPaths.h"
#include "platform/ui/MessageBoxes.h"
#include "water/WaterHeightText.h"

// Every text the player reads in a message box, in one place.
namespace tidora {

inline constexpr const char* kErrorTitle = "Fehler";

// Who tells the player, and so what a sentence asks of them: the window
// names its buttons, fields and the picker; the command line, which has
// none of them, its commands and the option --spielordner.
enum class FrontEnd { kWindow, kCommandLine };

// A game folder that cannot be used: how to name another, in `front`.
std::string ChooseTheGameFolderAgain(FrontEnd front);

inline constexpr const char* kWaterHeightSetTitle = "Fertig!";
inline constexpr const char* kWaterHeightSet = "Wasserhöhe wurde gesetzt!";

inline constexpr const char* kStockWaterRestoredTitle = "Rebuild";
// The sentence players know, with its misspelling mended.
inline constexpr const char* kStockWaterRestored =
    "Wasserhöhe wurde auf Originalstand zurückgesetzt!";

inline constexpr const char* kRepeatAsAdministratorTitle = "Administratorrechte nötig";
inline constexpr const char* kYes = "Ja";
// A copy started to repeat a command as administrator whose command line
// it cannot use: it opens no window, for it may run in System32.
inline constexpr const char* kRepeatedCommandUnusable =
    "Tidora sollte einen Befehl als Administrator wiederholen, kann ihn aber nicht sicher "
    "lesen. Es wurde nichts geschrieben. Klick im Tidora-Fenster noch einmal.";
inline constexpr const char* kNo = "Nein";

inline constexpr const char* kAboutTitle = "about Tidora";
inline constexpr const char* kAboutCredit =
    "Tidora " TIDORA_VERSION " – gemacht von den Tidora-Entwicklern für alle, die das Wasser in "
    "GTA-SA selbst einstellen wollen.";

// "C:\Spiele\data\water.dat konnte nicht geschrieben werden:" and the
// system's reason on the next line; where the player can mend it, the
// `button` to click again (in quotes), or none for "Versuch es dann noch
// einmal."; on the command line the command is given again instead.
std::string DescribeFailure(const Failure& failure, std::string_view button = {},
                            FrontEnd front = FrontEnd::kWindow);

// A writing command in quotes as the player starts it in `front`: by the
// window's button („Wasserhöhe setzen“, „rebuild“) or by the command line's
// command („tidora set“, „tidora rebuild“).
std::string CommandNamed(WritingCommand command, FrontEnd front);

// The button in quotes that runs `command`: „Wasserhöhe setzen“, „rebuild“.
std::string ButtonOf(WritingCommand command);

// Names each typed text that the game cannot read and says what to type.
std::string UnreadableHeights(std::string_view waterHeight, HeightTextProblem waterHeightProblem,
                              std::string_view waveHeight, HeightTextProblem waveHeightProblem,
                              FrontEnd front = FrontEnd::kWindow);

// Two texts the game reads, but that together make a cell line longer than
// its line buffer.
std::string HeightsTooLongTogether(std::string_view waterHeight, std::string_view waveHeight);

// This game folder's Sicherung `missing` is not in `workingFolder` (empty:
// the folder has none there): where it comes from, or, when water.dat is
// this program's own already, where the player can find the stock water.
std::string StockWaterMissing(bool waterDatIsOwn, const std::string& workingFolder,
                              const std::string& missing, FrontEnd front = FrontEnd::kWindow);

// "rebuild" where Tidora has changed nothing yet: no stock kept, and neither
// water file its own. An information, not an error.
std::string NothingToRestore(const std::string& workingFolder,
                             FrontEnd front = FrontEnd::kWindow);

// Long enough for any game folder a player has, short enough for a box on a
// 1024 x 768 screen, which breaks lines between words only.
inline constexpr std::size_t kLongestShownText = 120;

// A text as a message box shows it: one longer than `longest` bytes keeps
// its start and its end, with "…" between, so that every box fits on the
// screen.
std::string Shortened(std::string_view text, std::size_t longest = kLongestShownText);

// How a list names its entries: each shortened to `longest`, in quotes or
// not; past `mostNamed` the rest are counted ("und 2 weitere"), where one
// more is named itself (`oneMoreNamed`) or counted ("und eine weitere").
struct ListedNames {
  std::size_t longest;
  bool quoted = false;
  std::size_t mostNamed = static_cast<std::size_t>(-1);
  bool oneMoreNamed = true;
};

// "A", "A und B", "A, B und C", "A, B und 2 weitere".
std::string Listed(const std::vector<std::string>& names, const ListedNames& how);

// The system's words for why `failure` came, or its code where it gives
// none: as the system ends them, for a line of their own, or without the
// closing point and line ends, inside a sentence.
std::string SystemReason(const Failure& failure, bool insideASentence = false);

// path.ini names a folder without a data folder (`exists`), or one that is
// not there at all: probably not the game's, and nothing was written. Says
// how to choose again; a
// space at the name's start or end, a slip of a text editor, is named
// before anything else.
std::string NotAGameFolder(const std::string& gameFolder, bool exists,
                           FrontEnd front = FrontEnd::kWindow);

// Another Tidora did not finish its command on the same game folder in time.
std::string AnotherTidoraBusy(const std::string& gameFolder, FrontEnd front = FrontEnd::kWindow);

// Another program holds the file that `failure` names, and the system
// names `programs` as its holders (none where it cannot say): who holds it,
// that an administrator cannot help, and what to do before `command`'s
// button is pressed again.
std::string DescribeHeldFile(const Failure& failure, const std::vector<HoldingProgram>& programs,
                             WritingCommand command, FrontEnd front = FrontEnd::kWindow);

// Windows refused to write a water file in `folder`: why, for a Tidora that
// runs as administrator or one that does not.
std::string AccessDeniedHint(const std::string& folder, bool administrator);

// Windows refused to write a water file in `folder` to a Tidora without
// administrator rights: why, and whether to repeat `command` as
// administrator, as lines to add to the error. Where the game folder
// `gameFolder` leads to another, `finalGameFolder`, the copy writes there,
// and the question says so.
std::string RepeatAsAdministratorQuestion(const std::string& folder, WritingCommand command,
                                          const std::string& gameFolder = {},
                                          const std::string& finalGameFolder = {});

// Windows refused to write a water file in `folder` to a Tidora without
// administrator rights, and the copy that would repeat `command` as
// administrator does not take the folder `which`, `path`, for `fault`: why
// there is no repeat, and what to do, as lines to add to the error.
std::string NoRepeatAsAdministrator(const std::string& folder, WritingCommand command,
                                    HandedFolder which, const std::string& path, PathFault fault);

// rebuild.dat is missing, and it cannot be made in `workingFolder` either.
std::string StockWaterCannotBeKept(const std::string& workingFolder);

// The copies in the VirtualStore that got the same water as the real files,
// as lines to add to a confirmation; empty for none.
std::string VirtualStoreNote(const std::vector<std::string>& shadows, WritingCommand command);

// Both water files are written, but the copies in the VirtualStore that
// `failures` name are not (one or two).
std::string ShadowsNotReplaced(const std::vector<Failure>& failures, WritingCommand command,
                               FrontEnd front = FrontEnd::kWindow);

// Water files below modloader\ that the game reads instead of data\water.dat
// (one) or merged with it (several), as lines to add to the confirmation of
// `command`; empty when the whole search found none.
std::string ModLoaderNote(const ModLoaderSearch& search, WritingCommand command);

struct Confirmation {
  std::string prompt;
  BoxKind kind;
};

// The box at a writing command's end: its sentence, then what the files
// hold, when the game shows it, the stocks made, and what stands in the way.
Confirmation ConfirmationOf(const WhatWasDone& done, FrontEnd front = FrontEnd::kWindow);

// A failure before either water file was touched, with what both hold.
std::string WithBothUnchanged(const std::string& reason);

// The error for a replacement of both water files that stopped at a failure.
std::string WaterFilesNotReplaced(const WaterFilesOutcome& outcome, WritingCommand command,
                                  FrontEnd front = FrontEnd::kWindow);

// The program ends at something it did not expect, for `reason` (the
// exception's own words, or empty).
std::string EndedUnexpectedly(const std::string& reason);

void ShowError(MessageBoxes& boxes, const std::string& prompt);

}  // namespace tidora
