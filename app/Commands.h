#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/WriteOutcome.h"
#include "app/WriteRequest.h"
#include "gamefolder/ModLoader.h"
#include "gamefolder/RunningGame.h"
#include "platform/system/Elevation.h"
#include "platform/ui/MessageBoxes.h"

namespace tidora {

// The main window's three commands. Each tells the player how it ended: a
// confirmation, or an error box that says why and what the files now hold.
// When only administrators may write a water file and this Tidora is none,
// a writing command asks whether to repeat it as one and starts that copy
// of Tidora through `elevation`.

// The last search below modloader\ of a game folder, while a watch says
// that nothing changed there since: a command in that folder takes it for
// its box instead of searching again.
struct UnchangedSearch {
  std::string gameFolder;
  ModLoaderSearch modLoader;
};

// What the window read before a click, which its command need not read
// again: the last Mod Loader search where nothing changed since, and what
// its looks for the running game were told of each process.
struct AlreadyRead {
  std::optional<UnchangedSearch> modLoader;
  KnownProgramFiles* programFiles = nullptr;
};

// Why the game cannot use the two typed texts; nothing for two it can.
std::optional<HeightsRefused> RefusedHeights(std::string_view waterHeight,
                                             std::string_view waveHeight);

// A writing command as a click runs it, on `gameFolder`, or on path.ini's
// where none is given, and how it ended, told to nobody yet: the window's
// commands and the command line's tell it each their own way.
WritingOutcome RunWritingCommand(WritingCommand command, const std::optional<std::string>& gameFolder,
                                 std::string_view waterHeight, std::string_view waveHeight,
                                 const Elevation& elevation,
                                 const AlreadyRead* alreadyRead = nullptr);

// "Wasserhöhe setzen": both water files of the game folder become the flat
// grid with the two typed texts.
void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes, Elevation& elevation,
                    const AlreadyRead* alreadyRead = nullptr);

// "rebuild": the stock water file rebuild.dat from the working directory is
// copied over both water files of the game folder.
void RestoreStockWater(MessageBoxes& boxes, Elevation& elevation,
                       const AlreadyRead* alreadyRead = nullptr);

// A copy started as administrator runs the refused command for the account
// that clicked, in its working folder, and tells the player how it ended. It
// offers no repeat of its own: where it has no administrator rights either,
// the box says how to start Tidora as administrator.
void RunRepeatedCommand(const WriteRequest& repeated, MessageBoxes& boxes,
                        const Elevation& elevation);

// "about": the credit.
void ShowAbout(MessageBoxes& boxes);

}  // namespace tidora
