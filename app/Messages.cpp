#include "app/Messages.h"

#include <algorithm>

#include "app/HeldFileTexts.h"
#include "app/ScriptArguments.h"
#include "gamefolder/PathIni.h"
#include "gamefolder/Sicherungen.h"
#include "platform/system/Folders.h"
#include "platform/system/TextEncodings.h"
#include "platform/system/TextLines.h"
#include "water/WaterFiles.h"

namespace tidora {

namespace {

// Typed heights are short when they are right.
constexpr std::size_t kLongestShownTyping = 40;

std::string Quoted(std::string_view text, std::size_t longest = kLongestShownText) {
  return "„" + Shortened(text, longest) + "“";
}

std::string QuotedTyping(std::string_view text) { return Quoted(text, kLongestShownTyping); }

// The command line has no button to click again: after „und“, its command
// is given again.
constexpr const char* kCommandAgain = "gib dann den Befehl noch einmal ein.";

// What the player clicks once the cause is mended.
std::string AgainWith(std::string_view button, FrontEnd front) {
  if (button.empty()) return "Versuch es dann noch einmal.";
  if (front == FrontEnd::kCommandLine) return "Gib dann den Befehl noch einmal ein.";
  std::string again = "Klick dann noch einmal auf ";
  again.append(button).append(".");
  return again;
}

// A file or folder as the start of a sentence, without quotes: a name that
// begins in lower case gets its kind before it.
std::string FileNamed(std::string_view path) {
  const bool lowerCase = !path.empty() && path.front() >= 'a' && path.front() <= 'z';
  return (lowerCase ? "Die Datei " : "") + Shortened(path);
}

// What the game shows nothing of until another try: a sentence that ends
// every refusal of typed heights.
constexpr const char* kNothingChanged =
    "Tidora hat nichts geändert; das Spiel behält sein bisheriges Wasser.";

// Where a cut may fall: not inside a UTF-8 character.
bool IsCharacterStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

// The past participle that completes "konnte nicht … werden".
const char* Participle(Operation operation) {
  switch (operation) {
    case Operation::kOpen:
      return "geöffnet";
    case Operation::kRead:
      return "gelesen";
    case Operation::kWrite:
      return "geschrieben";
    case Operation::kReplace:
      return "ersetzt";
    case Operation::kLookUp:
      return "gefunden";
    case Operation::kCreateWindow:
      return "angelegt";
    case Operation::kStart:
      return "gestartet";
    case Operation::kUnexpected:
      break;
  }
  return "ausgeführt";
}

// Steam's own check of the game's files, and what else it undoes.
constexpr const char* kSteamCheck =
    "Bei Steam bringt auch „Spieldateien auf Fehler überprüfen“ das Originalwasser zurück; das "
    "macht aber auch andere Mods rückgängig, die Spieldateien ersetzt haben.";

// Where the Sicherungen come from: the first set.
std::string FirstSet(FrontEnd front) {
  return front == FrontEnd::kCommandLine ? "beim ersten Aufruf von „tidora set“"
                                         : "beim ersten Klick auf „Wasserhöhe setzen“";
}

// Where the stock of a kept file named `stock` can come from instead.
std::string StockFromBackup(const std::string& stock) {
  const char* waterFile = stock == kSecondStockWaterFileName ? "water1.dat" : "water.dat";
  return std::string("Leg eine ") + waterFile +
         " mit dem Originalwasser (etwa aus einer anderen Installation des Spiels) als " +
         Shortened(stock) + " in den Arbeitsordner. " + kSteamCheck;
}

// The files Tidora keeps in its working folder, which must be writable.
bool IsWorkingFolderFile(const std::string& path) {
  return path == kPathIniName || path == kStockWaterFileName ||
         path == kSecondStockWaterFileName || path == kSicherungRecordName ||
         path.starts_with(std::string(kSicherungenFolderName) + "\\");
}

std::string PutTidoraElsewhere(const std::string& workingFolder) {
  return "Tidora darf in seinem Arbeitsordner " + Shortened(workingFolder) +
         " nicht schreiben.\nLeg tidora.exe in einen eigenen Ordner, etwa "
         "Dokumente\\Tidora, und starte es dort.";
}

// The typed text with its decimal comma as a point, when that is a number
// the game reads: the player's own number, written as the game wants it.
std::optional<std::string> WithDecimalPoint(std::string_view text) {
  const std::string pointed = WithDecimalCommaAsPoint(text);
  if (pointed == text || CheckHeightText(pointed) != HeightTextProblem::kNone) return std::nullopt;
  return std::string(WithoutSpacesAround(pointed));
}

// One field's problem and what to type instead, as sentences of their own.
// One field: its name, the number the main window starts with, and one
// with a decimal point.
struct Field {
  const char* name;
  const char* example;
  const char* decimalExamples;
};
constexpr Field kWaterHeightField{"Wasserhöhe", "„0“", "„12.5“ oder „12,5“"};
constexpr Field kWaveHeightField{"Wellenhöhe", "„0.2“", "„0.2“ oder „0,2“"};

// One field's problem and what to type instead, as sentences of their own;
// an empty field is told by the caller.
std::string HeightProblem(const Field& field, std::string_view text, HeightTextProblem problem) {
  const std::string named = std::string("Die ") + field.name + " " + QuotedTyping(text);
  switch (problem) {
    case HeightTextProblem::kNotANumber:
      if (const auto pointed = WithDecimalPoint(text)) {
        return named + " ist keine Zahl, die das Spiel lesen kann: Das Spiel braucht einen " +
               "Punkt statt des Kommas. Gib " + QuotedTyping(*pointed) + " statt " +
               QuotedTyping(WithoutSpacesAround(text)) + " ein.\n";
      }
      return named + " ist keine Zahl, die das Spiel lesen kann. Gib nur eine Zahl ein, ohne " +
             "Einheit, zum Beispiel " + field.decimalExamples + ".\n";
    case HeightTextProblem::kNotFinite:
      if (WithoutSpacesAround(text).starts_with('-')) {
        return named + " liegt zu weit im Minus: Das Spiel liest sie als minus unendlich. " +
               "Gib eine Zahl näher an 0 ein.\n";
      }
      return named + " ist zu groß: Das Spiel liest sie als unendlich. Gib eine kleinere Zahl " +
             "ein.\n";
    case HeightTextProblem::kNone:
      break;
  }
  return {};
}

bool IsEmpty(std::string_view text, HeightTextProblem problem) {
  return problem == HeightTextProblem::kNotANumber && WithoutSpacesAround(text).empty();
}

// The empty fields in one sentence, each with its own example.
std::string EmptyFields(bool water, bool wave, FrontEnd front) {
  // The command line has no fields: its numbers are given as they are.
  if (front == FrontEnd::kCommandLine) {
    if (water && wave) {
      return "Wasserhöhe und Wellenhöhe sind leer. Gib für beide eine Zahl an, zum Beispiel "
             "„0“ als Wasserhöhe und „0.2“ als Wellenhöhe.\n";
    }
    const Field& field = water ? kWaterHeightField : kWaveHeightField;
    return std::string("Die ") + field.name + " ist leer. Gib eine Zahl an, zum Beispiel " +
           field.example + ".\n";
  }
  if (water && wave) {
    return "Die Felder „Wasserhöhe“ und „Wellenhöhe“ sind leer. Trag in beide eine Zahl ein, "
           "zum Beispiel „0“ als Wasserhöhe und „0.2“ als Wellenhöhe.\n";
  }
  const Field& field = water ? kWaterHeightField : kWaveHeightField;
  return std::string("Das Feld „") + field.name + "“ ist leer. Trag eine Zahl ein, zum Beispiel " +
         field.example + ".\n";
}

}  // namespace

std::string ChooseTheGameFolderAgain(FrontEnd front) {
  // path.ini is not mended in place: the picker behind the main window's
  // button writes a new one; the command line names one for its run.
  return front == FrontEnd::kCommandLine
             ? "Nenn den Spielordner mit " + std::string(kGameFolderOption) + " PFAD."
             : "Wähl den Spielordner mit dem Knopf „Spielordner …“ neu.";
}

std::string Shortened(std::string_view text, std::size_t longest) {
  if (text.size() <= longest) return std::string(text);
  std::size_t headEnd = longest / 2;
  while (headEnd > 0 && !IsCharacterStart(text[headEnd])) --headEnd;
  std::size_t tailStart = text.size() - longest / 2;
  while (tailStart < text.size() && !IsCharacterStart(text[tailStart])) ++tailStart;
  return std::string(text.substr(0, headEnd)) + "…" + std::string(text.substr(tailStart));
}

std::string Listed(const std::vector<std::string>& names, const ListedNames& how) {
  std::size_t named = std::min(names.size(), how.mostNamed);
  if (how.oneMoreNamed && names.size() - named == 1) ++named;
  std::string list;
  for (std::size_t n = 0; n < named; ++n) {
    if (n > 0) list += n + 1 == named && named == names.size() ? " und " : ", ";
    list += how.quoted ? Quoted(names[n], how.longest) : Shortened(names[n], how.longest);
  }
  const std::size_t more = names.size() - named;
  if (more == 1) list += " und eine weitere";
  if (more > 1) list += " und " + std::to_string(more) + " weitere";
  return list;
}

std::string SystemReason(const Failure& failure, bool insideASentence) {
  std::string reason = failure.SystemMessage();
  while (insideASentence && !reason.empty() &&
         (reason.back() == '.' || reason.back() == ' ' || reason.back() == '\r' ||
          reason.back() == '\n')) {
    reason.pop_back();
  }
  return reason.empty() ? "Fehler " + std::to_string(failure.SystemCode()) : reason;
}

std::string DescribeFailure(const Failure& failure, std::string_view button, FrontEnd front) {
  const std::string file = FileNamed(failure.Path());
  const std::string again = AgainWith(button, front);
  const std::string chooseAgain = ChooseTheGameFolderAgain(front);
  const std::string sameAgain =
      front == FrontEnd::kCommandLine ? kCommandAgain : "klick dann noch einmal denselben Knopf.";
  switch (failure.WhyFailed()) {
    case Cause::kSystem:
      break;
    case Cause::kFolderInTheWay:
      return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden:\n"
             "Dort liegt ein Ordner mit demselben Namen. Benenn ihn um oder verschieb ihn. " +
             again;
    case Cause::kWriteProtected:
      return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden:\n"
             "Die Datei ist schreibgeschützt. Klick mit der rechten Maustaste auf die Datei, wähl "
             "„Eigenschaften“ und entfern das Häkchen bei „Schreibgeschützt“. " + again;
    case Cause::kNoGameFolder:
      return file + " nennt keinen Spielordner: Die letzte Zeile ist leer oder enthält nur "
                    "Leerzeichen.\n" + chooseAgain;
    case Cause::kControlCharacter:
      return file + " ist unlesbar: Der Spielordner darin enthält Steuerzeichen.\n" +
             chooseAgain;
    case Cause::kLineTooLong:
      return file + " ist unlesbar: Die letzte Zeile ist länger als jeder mögliche Ordnerpfad.\n" +
             chooseAgain;
    case Cause::kPathIniGone:
      return file + " konnte nicht geöffnet werden: Sie fehlt im Arbeitsordner; Tidora "
                    "weiß daher nicht mehr, wo das Spiel liegt.\n" +
             (front == FrontEnd::kCommandLine
                  ? chooseAgain
                  : "Starte Tidora neu: Dann fragt es wieder nach dem Spielordner.");
    case Cause::kEmptyWaterFile:
      return file + " ist leer: Daraus lässt sich kein Wasser wiederherstellen.\n" +
             StockFromBackup(failure.Path());
    case Cause::kOwnWaterAsStock:
      return file + " ist kein Originalwasser: Tidora hat die Datei selbst geschrieben; "
             "sie enthält eine flache Wasseroberfläche.\n" + StockFromBackup(failure.Path());
    case Cause::kReparsePoint:
      return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden:\n"
             "Hier ist ein Link auf einen anderen Ort. Mit Administratorrechten folgt Tidora "
             "keinem Link, damit es niemand auf fremde Dateien lenken kann.";
    case Cause::kSecondName:
      return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden:\n"
             "Die Datei hat einen zweiten Namen (einen festen Link). Mit Administratorrechten "
             "liest Tidora sie nicht, denn sie könnte eine fremde Datei sein.";
    case Cause::kNamedPipe:
      return file + " ist keine Datei, sondern eine benannte Pipe (FIFO), über die Programme "
                    "einander Daten reichen.\nBenenn sie um oder verschieb sie, und " +
             sameAgain;
    case Cause::kDevice:
      return file + " ist keine Datei, sondern ein Gerät (oder ein Link auf eines).\nBenenn es "
                    "um oder entfern es, und " + sameAgain;
    case Cause::kSicherungRecordDamaged:
      return file + " ist beschädigt: Tidora kann darin nicht lesen, welche Sicherung zu welchem "
             "Spielordner gehört. Damit keine Sicherung in einen falschen Spielordner kommt, hat "
             "Tidora nichts geschrieben.\nHast du die Datei bearbeitet, mach die Änderung "
             "rückgängig. Lösch sie nur, wenn es im Arbeitsordner keinen Ordner Sicherungen gibt "
             "und rebuild.dat und rebuild1.dat zu dem Spielordner gehören, den du zuletzt "
             "gewählt hast.";
  }
  if ((IsRefusedAccess(failure) || IsWriteProtectedMedium(failure)) &&
      IsWorkingFolderFile(failure.Path())) {
    return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden: " +
           PutTidoraElsewhere(WorkingDirectory());
  }
  if (failure.WhatFailed() == Operation::kUnexpected) {
    return "Unerwarteter Fehler:\n" + failure.SystemMessage();
  }
  return file + " konnte nicht " + Participle(failure.WhatFailed()) + " werden:\n" +
         SystemReason(failure);
}

std::string DescribeHeldFile(const Failure& failure, const std::vector<HoldingProgram>& programs,
                             WritingCommand command, FrontEnd front) {
  const std::size_t named = HoldingProgramsNamed(programs);
  const std::string again = front == FrontEnd::kCommandLine
                                ? std::string(kCommandAgain)
                                : "klick dann noch einmal auf " + ButtonOf(command) + ".";
  return FileNamed(failure.Path()) + " konnte nicht " + Participle(failure.WhatFailed()) +
         " werden:\nGerade " + (named > 1 ? "halten " : "hält ") +
         HoldingProgramsInWords(programs) + " die Datei geöffnet; auch ein Administrator "
         "kann das nicht beenden. Schließ " + (named > 1 ? "diese Programme" : "das Programm") +
         " oder beende das Spiel, und " + again;
}

std::string UnreadableHeights(std::string_view waterHeight, HeightTextProblem waterHeightProblem,
                              std::string_view waveHeight, HeightTextProblem waveHeightProblem,
                              FrontEnd front) {
  const bool waterEmpty = IsEmpty(waterHeight, waterHeightProblem);
  const bool waveEmpty = IsEmpty(waveHeight, waveHeightProblem);
  std::string problems;
  if (waterEmpty || waveEmpty) problems = EmptyFields(waterEmpty, waveEmpty, front);
  if (!waterEmpty) problems += HeightProblem(kWaterHeightField, waterHeight, waterHeightProblem);
  if (!waveEmpty) problems += HeightProblem(kWaveHeightField, waveHeight, waveHeightProblem);
  return problems + kNothingChanged;
}

std::string HeightsTooLongTogether(std::string_view waterHeight, std::string_view waveHeight) {
  return "Wasserhöhe und Wellenhöhe haben zusammen " +
         std::to_string(CharacterCount(waterHeight) + CharacterCount(waveHeight)) +
         " Zeichen, erlaubt sind höchstens " + std::to_string(LongestHeightTexts()) +
         ": Längere Zeilen schneidet das Spiel ab. Kürze die Zahlen, etwa um "
         "Nachkommastellen.\n" + kNothingChanged;
}

std::string StockWaterMissing(bool waterDatIsOwn, const std::string& workingFolder,
                              const std::string& missing, FrontEnd front) {
  if (!missing.empty() && missing != kStockWaterFileName) {
    return "Im Arbeitsordner " + Shortened(workingFolder) + " fehlt die Sicherung " + missing +
           ". Die andere Sicherung dieses Spielordners gehört nur zu ihrer eigenen Wasserdatei, "
           "daher nimmt Tidora sie nicht für beide.\nHast du " + missing +
           " verschoben, leg die Datei zurück. " + kSteamCheck;
  }
  const std::string what =
      missing.empty() ? "Für diesen Spielordner gibt es im Arbeitsordner " + Shortened(workingFolder) +
                            " keine Sicherung.\n"
                      : "Im Arbeitsordner " + Shortened(workingFolder) +
                            " fehlt die Sicherung rebuild.dat.\n";
  if (waterDatIsOwn) {
    return what +
           "Die water.dat des Spiels stammt schon von Tidora, daher kann Tidora das "
           "Originalwasser nicht mehr selbst sichern. Starte Tidora aus dem Arbeitsordner, in "
           "dem es zuerst für diesen Spielordner lief: Dort liegen seine Sicherungen. " +
           kSteamCheck;
  }
  return what +
         "Die Sicherungen entstehen " + FirstSet(front) + ": Dann sichert Tidora water.dat und "
         "water1.dat dieses Spielordners.";
}

std::string NotAGameFolder(const std::string& gameFolder, bool exists, FrontEnd front) {
  std::string what;
  const bool atStart = gameFolder.starts_with(' ');
  const bool atEnd = gameFolder.ends_with(' ');
  // Windows finds a folder without the space at a name's end, but not the
  // data folder below the name with it: the space is what is wrong.
  if (atStart || atEnd) {
    const char* where = atStart && atEnd ? "beginnt und endet" : atStart ? "beginnt" : "endet";
    what = "Den Spielordner " + Shortened(gameFolder) + " gibt es nicht. Er " + where +
           " mit einem Leerzeichen; vielleicht gehört das nicht zum Ordnernamen.";
  } else if (exists) {
    what = "In " + Shortened(gameFolder) + " gibt es keinen Ordner data: Das ist wohl nicht der "
           "Spielordner.";
  } else {
    what = "Den Spielordner " + Shortened(gameFolder) + " gibt es nicht mehr.";
  }
  // Without a data folder there are no water files to be unchanged.
  return what + " Tidora hat nichts geschrieben.\n" + ChooseTheGameFolderAgain(front);
}

std::string AnotherTidoraBusy(const std::string& gameFolder, FrontEnd front) {
  return "Ein anderes Tidora schreibt gerade die Wasserdateien in " + Shortened(gameFolder) +
         ".\nWarte, bis es fertig ist, und " +
         (front == FrontEnd::kCommandLine ? kCommandAgain : "klick dann noch einmal.");
}

namespace {

constexpr const char* kRunAsAdministrator =
    "Rechtsklick auf tidora.exe, dann „Als Administrator ausführen“.";

}  // namespace

std::string AccessDeniedHint(const std::string& folder, bool administrator) {
  if (administrator) {
    return "\n\nTidora läuft als Administrator, und Windows verweigert den Zugriff trotzdem: "
           "Die Datei ist wohl schreibgeschützt, oder ein anderes Programm (das Spiel, ein "
           "Virenscanner) hält sie fest.";
  }
  return "\n\nWindows lässt in " + Shortened(folder) +
         " nur Administratoren schreiben. Starte Tidora dafür als Administrator: " +
         kRunAsAdministrator;
}

namespace {

// What the question offers to repeat.
const char* RepeatedCommandNamed(WritingCommand command) {
  return command == WritingCommand::kSetWaterHeight ? "„Wasserhöhe setzen“"
                                                    : "das Wiederherstellen („rebuild“)";
}

std::string HandedFolderNamed(HandedFolder which, const std::string& path) {
  switch (which) {
    case HandedFolder::kWorkingFolder:
      return "Der Arbeitsordner " + Shortened(path);
    case HandedFolder::kLocalAppData:
      return "Dein Ordner LOCALAPPDATA " + Shortened(path);
    case HandedFolder::kGameFolder:
      break;
  }
  return "Der Spielordner " + Shortened(path);
}

// Why a copy with administrator rights does not take a folder, as the end of
// a sentence that names it.
const char* WhyNotHanded(PathFault fault) {
  switch (fault) {
    case PathFault::kNetworkPath:
      return "liegt im Netzwerk";
    case PathFault::kDevicePath:
      return "beginnt mit einer Sonderform wie \\\\?\\ oder \\\\.\\";
    case PathFault::kRelative:
    case PathFault::kRelativeToCurrentDrive:
    case PathFault::kRelativeToDriveFolder:
      return "ist kein vollständiger Pfad mit Laufwerksbuchstaben";
    case PathFault::kNotUtf8:
      return "enthält Zeichen, die Tidora nicht sicher weitergeben kann";
    case PathFault::kControlCharacter:
      return "enthält ein Steuerzeichen";
    case PathFault::kForbiddenCharacter:
      return "enthält ein Zeichen, das Windows in Ordnernamen nicht erlaubt";
    case PathFault::kRelativeName:
      return "enthält „.“, „..“ oder zwei Backslashes hintereinander";
    case PathFault::kTrailingDotOrSpace:
      return "hat einen Ordnernamen, der auf einen Punkt oder ein Leerzeichen endet";
    case PathFault::kDeviceName:
      break;
  }
  return "hat einen Ordnernamen, den Windows als Gerät liest, etwa NUL oder COM1";
}

}  // namespace

std::string RepeatAsAdministratorQuestion(const std::string& folder, WritingCommand command,
                                          const std::string& gameFolder,
                                          const std::string& finalGameFolder) {
  const std::string leadsTo =
      finalGameFolder.empty() ? std::string()
                              : " Der Spielordner " + Shortened(gameFolder) + " verweist auf " +
                                    Shortened(finalGameFolder) + ": Dort schreibt Tidora als "
                                    "Administrator.";
  return "\n\nWindows lässt in " + Shortened(folder) + " nur Administratoren schreiben." + leadsTo +
         "\n\nSoll Tidora " + RepeatedCommandNamed(command) +
         " als Administrator wiederholen? Windows fragt dich dann, ob du das erlaubst.";
}

std::string NoRepeatAsAdministrator(const std::string& folder, WritingCommand command,
                                    HandedFolder which, const std::string& path, PathFault fault) {
  const std::string whatToDo =
      which == HandedFolder::kWorkingFolder
          ? std::string("Leg tidora.exe in einen eigenen Ordner auf diesem Computer, etwa "
                        "Dokumente\\Tidora, und starte es dort. Oder starte Tidora als "
                        "Administrator: ") + kRunAsAdministrator
          : std::string("Starte Tidora dafür als Administrator: ") + kRunAsAdministrator;
  return "\n\nWindows lässt in " + Shortened(folder) + " nur Administratoren schreiben, aber "
         "Tidora kann " + RepeatedCommandNamed(command) + " hier nicht als Administrator "
         "wiederholen: " + HandedFolderNamed(which, path) + " " + WhyNotHanded(fault) +
         ". Einem Administrator gibt Tidora nur Ordner dieses Computers weiter, vollständig "
         "und mit Laufwerksbuchstaben geschrieben, etwa C:\\Spiele\\Tidora.\n\n" + whatToDo;
}

std::string StockWaterCannotBeKept(const std::string& workingFolder) {
  return "Die Sicherung rebuild.dat fehlt und kann hier auch nicht entstehen: " +
         PutTidoraElsewhere(workingFolder);
}

std::string NothingToRestore(const std::string& workingFolder, FrontEnd front) {
  return "Es gibt nichts wiederherzustellen: Tidora hat die Wasserdateien dieses Spielordners "
         "noch nicht verändert.\nDie Sicherungen rebuild.dat und rebuild1.dat entstehen im "
         "Arbeitsordner " +
         Shortened(workingFolder) + " " + FirstSet(front) + ".";
}

namespace {

const char* NewContentOf(WritingCommand command) {
  return command == WritingCommand::kSetWaterHeight ? "die neue Wasseroberfläche"
                                                    : "das Originalwasser";
}

}  // namespace

std::string VirtualStoreNote(const std::vector<std::string>& shadows, WritingCommand command) {
  if (shadows.empty()) return {};
  const std::string named = Listed(shadows, {90});
  const bool one = shadows.size() == 1;
  return std::string("\n\nAuch ") + (one ? "die Kopie" : "die Kopien") + " im VirtualStore " +
         named + (one ? " hat" : " haben") + " jetzt " + NewContentOf(command) +
         ": Das Spiel liest " + (one ? "sie" : "diese Kopien") +
         " statt der echten Datei, wenn es ohne Administratorrechte läuft.";
}

std::string ShadowsNotReplaced(const std::vector<Failure>& failures, WritingCommand command,
                               FrontEnd front) {
  // A link on the way to both copies refuses both, and is told once.
  std::vector<std::string> told;
  std::string reasons;
  for (const Failure& failure : failures) {
    std::string reason = DescribeFailure(failure, ButtonOf(command), front);
    if (std::find(told.begin(), told.end(), reason) != told.end()) continue;
    reasons += (reasons.empty() ? "" : "\n\n") + reason;
    told.push_back(std::move(reason));
  }
  const bool one = failures.size() == 1;
  return reasons + "\n\nDie Wasserdateien water.dat und water1.dat haben schon " +
         NewContentOf(command) +
         (one ? ", aber diese Kopie im VirtualStore, die das Spiel ohne Administratorrechte liest, "
                "ist unverändert."
              : ", aber diese Kopien im VirtualStore, die das Spiel ohne Administratorrechte "
                "liest, sind unverändert.");
}

namespace {

// "1.234.567": a count as a German player reads it.
std::string WithThousandsPoints(std::size_t count) {
  std::string digits = std::to_string(count);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ".");
  return digits;
}

// "A, B, C und 2 weitere": a box names a few; a huge collection of
// mods would push OK off the screen.
std::string NamedFiles(const std::vector<std::string>& files) {
  return Listed(files, {80, false, 3, false});
}

}  // namespace

std::string ModLoaderNote(const ModLoaderSearch& search, WritingCommand command) {
  const std::vector<std::string>& files = search.waterFiles;
  if (files.empty() && search.complete) return {};
  const bool set = command == WritingCommand::kSetWaterHeight;
  if (!search.complete) {
    // How many there are decides what the game reads, and the search did
    // not see them all.
    std::string found;
    if (files.empty()) {
      found = "keine Datei namens water.dat gefunden. Liegt dort doch eine, liest das Spiel sie "
              "statt data\\water.dat, mehrere zusammen mit data\\water.dat.";
    } else if (files.size() == 1) {
      found = "eine Datei namens water.dat gefunden: " + NamedFiles(files) +
              ". Ist sie die einzige, liest das Spiel sie statt data\\water.dat; gibt es "
              "weitere, liest es alle zusammen mit data\\water.dat.";
    } else {
      found = std::to_string(files.size()) + " Dateien namens water.dat gefunden: " +
              NamedFiles(files) +
              ". Das Spiel liest sie und alle, die dort noch liegen, zusammen mit "
              "data\\water.dat.";
    }
    const std::string toDo = set && !files.empty()
                                 ? " Damit die neue Wasserhöhe gilt, nimm die Dateien namens "
                                   "water.dat aus dem Ordner modloader heraus."
                                 : "";
    return "\n\nMod Loader ist installiert. Tidora hat im Ordner modloader nach " +
           WithThousandsPoints(search.entriesSearched) +
           " Einträgen aufgehört zu suchen und bis dahin " + found + toDo +
           " Tidora ändert dort nichts.";
  }
  if (files.size() == 1) {
    const std::string water = set ? "die neue Wasserhöhe" : "das Originalwasser";
    return "\n\n" + std::string(set ? "Die neue Wasserhöhe" : "Das Originalwasser") +
           " zeigt sich im Spiel nicht, solange " + NamedFiles(files) +
           " da ist: Mod Loader ist installiert, und das Spiel liest diese Datei statt "
           "data\\water.dat. Nimm sie aus dem Ordner modloader heraus (verschieb sie zum "
           "Beispiel auf den Desktop); dann zeigt das Spiel " + water + " ab seinem nächsten "
           "Start. Tidora ändert dort nichts.";
  }
  if (set) {
    return "\n\nDie neue Wasserhöhe zeigt sich im Spiel nicht allein: Mod Loader ist "
           "installiert, und das Spiel liest " + NamedFiles(files) +
           " zusammen mit data\\water.dat. Zu deiner flachen Wasserfläche kommen die "
           "Wasserflächen dieser Dateien mit ihren eigenen Höhen; wo sie übereinanderliegen, "
           "kann das Wasser anders aussehen als gesetzt. Damit nur die neue Wasserhöhe gilt, "
           "nimm diese Dateien aus dem Ordner modloader heraus. Tidora ändert dort nichts.";
  }
  return "\n\nDas Originalwasser zeigt sich im Spiel nicht allein: Mod Loader ist installiert, "
         "und das Spiel liest " + NamedFiles(files) + " zusammen mit data\\water.dat, also zum "
         "Originalwasser die Wasserflächen dieser Dateien. Damit nur das Originalwasser gilt, "
         "nimm diese Dateien aus dem Ordner modloader heraus (verschieb sie zum Beispiel auf den "
         "Desktop). Tidora ändert dort nichts.";
}

namespace {

// The stocks and the programs in a confirmation, without quotes.
constexpr ListedNames kListedNames{60};

// The stocks as they lie in the working folder, which the box names once:
// the copy names them by their full paths.
std::vector<std::string> InWorkingFolder(const std::vector<std::string>& stocks,
                                         const std::string& workingFolder) {
  std::vector<std::string> names;
  for (const std::string& stock : stocks) {
    const bool below = stock.size() > workingFolder.size() + 1 &&
                       stock.starts_with(workingFolder) &&
                       (stock[workingFolder.size()] == '\\' || stock[workingFolder.size()] == '/');
    names.push_back(below ? stock.substr(workingFolder.size() + 1) : stock);
  }
  return names;
}

std::string WhatTheFilesHold(const WhatWasDone& done) {
  if (done.command == WritingCommand::kSetWaterHeight) {
    return "Die Wasserdateien water.dat und water1.dat haben jetzt Wasserhöhe " +
           QuotedTyping(WithoutSpacesAround(done.waterHeight)) + " und Wellenhöhe " +
           QuotedTyping(WithoutSpacesAround(done.waveHeight)) + ".";
  }
  const bool one = done.stocksUsed.size() == 1;
  return "Die Wasserdateien water.dat und water1.dat haben jetzt das Originalwasser aus " +
         std::string(one ? "der Sicherung " : "den Sicherungen ") +
         Listed(InWorkingFolder(done.stocksUsed, done.workingFolder), kListedNames) + ".";
}

std::string StocksMade(const WhatWasDone& done, FrontEnd front) {
  if (done.stocksMade.empty()) return {};
  const bool one = done.stocksMade.size() == 1;
  return "\n\nDabei hat Tidora das Originalwasser gesichert: " +
         std::string(one ? "Die Sicherung " : "Die Sicherungen ") +
         Listed(InWorkingFolder(done.stocksMade, done.workingFolder), kListedNames) +
         (one ? " liegt" : " liegen") + " jetzt im Arbeitsordner " + Shortened(done.workingFolder) +
         ". Mit " + CommandNamed(WritingCommand::kRestore, front) + " stellst du es daraus wieder her.";
}

std::string WaterKept(const WhatWasDone& done, FrontEnd front) {
  if (done.waterKept.empty()) return {};
  const bool one = done.waterKept.size() == 1;
  return "\n\nVorher lag im Ordner data Wasser, das weder von Tidora noch aus den Sicherungen "
         "dieses Spielordners stammt, etwa von einer Mod. Tidora hat es zuerst gesichert: " +
         Listed(done.waterKept, kListedNames) + " im Arbeitsordner " +
         Shortened(done.workingFolder) +
         ". " + CommandNamed(WritingCommand::kRestore, front) +
         " stellt weiter das Originalwasser aus den ersten Sicherungen her. Willst du "
         "dieses Wasser zurück, kopier " + (one ? "die Datei" : "die Dateien") +
         " in den Ordner data und lass beim Umbenennen die Nummer weg (water.dat, water1.dat).";
}

std::string GameRunning(const WhatWasDone& done) {
  if (done.runningPrograms.empty()) return {};
  const char* water =
      done.command == WritingCommand::kSetWaterHeight ? "das neue Wasser" : "das Originalwasser";
  return "\n\nAus dem Spielordner läuft gerade " + Listed(done.runningPrograms, kListedNames) +
         ": Starte das Spiel neu, damit es " + water +
         " zeigt. Steht es noch im Hauptmenü und hast du noch kein Spiel geladen, reicht es, "
         "jetzt ein Spiel zu beginnen oder zu laden.";
}

// "1.000" or "2,500" is a thousand to a German reader and 1 or 2.5 to the
// game: the box says which, when the point could be taken for thousands.
std::string ReadAsThousands(std::string_view typed) {
  const std::string_view text = WithoutSpacesAround(typed);
  const std::size_t digitsAt = text.starts_with('-') ? 1 : 0;
  // One to three digits, the first no 0, a point or comma, three digits.
  if (text.size() < digitsAt + 5 || text.size() > digitsAt + 7 || text[digitsAt] == '0') return {};
  const std::size_t point = text.size() - 4;
  if (text[point] != '.' && text[point] != ',') return {};
  std::string meant;
  for (std::size_t n = 0; n < text.size(); ++n) {
    if (n == point) continue;
    if (n >= digitsAt && (text[n] < '0' || text[n] > '9')) return {};
    meant += text[n];
  }
  // What the game reads: the fraction without its trailing zeros.
  std::string_view read = text.substr(0, text.find_last_not_of('0') + 1);
  if (read.size() == point + 1) read.remove_suffix(1);
  std::string said = " „";
  said.append(text).append("“ liest das Spiel als ").append(read).append("; meinst du ");
  said.append(meant).append(", gib „").append(meant).append("“ ein.");
  return said;
}

}  // namespace

std::string CommandNamed(WritingCommand command, FrontEnd front) {
  if (front == FrontEnd::kCommandLine) {
    return command == WritingCommand::kSetWaterHeight ? "„tidora set“" : "„tidora rebuild“";
  }
  return command == WritingCommand::kSetWaterHeight ? "„Wasserhöhe setzen“" : "„rebuild“";
}

std::string ButtonOf(WritingCommand command) { return CommandNamed(command, FrontEnd::kWindow); }

Confirmation ConfirmationOf(const WhatWasDone& done, FrontEnd front) {
  const bool set = done.command == WritingCommand::kSetWaterHeight;
  // Mod Loader's files decide what the game shows; without them the files
  // written do.
  const bool modLoaderFiles = !done.modLoader.waterFiles.empty();
  std::string prompt = std::string(set ? kWaterHeightSet : kStockWaterRestored) + "\n\n" +
                       WhatTheFilesHold(done);
  if (!modLoaderFiles) {
    prompt += set ? " Das Spiel zeigt das neue Wasser ab seinem nächsten Start."
                  : " Das Spiel zeigt es ab seinem nächsten Start.";
  }
  if (set) prompt += ReadAsThousands(done.waterHeight) + ReadAsThousands(done.waveHeight);
  prompt += StocksMade(done, front) + WaterKept(done, front) + VirtualStoreNote(done.shadows, done.command) +
            ModLoaderNote(done.modLoader, done.command) + GameRunning(done);
  return {prompt, modLoaderFiles ? BoxKind::kWarning : BoxKind::kInformation};
}

std::string WithBothUnchanged(const std::string& reason) {
  return reason + "\n\nBeide Wasserdateien sind unverändert.";
}

std::string WaterFilesNotReplaced(const WaterFilesOutcome& outcome, WritingCommand command,
                                  FrontEnd front) {
  const std::string reason =
      !outcome.failure ? std::string()
      : outcome.heldBy ? DescribeHeldFile(*outcome.failure, *outcome.heldBy, command, front)
                       : DescribeFailure(*outcome.failure, ButtonOf(command), front);
  const std::string content = command == WritingCommand::kSetWaterHeight
                                  ? "die neue Wasseroberfläche"
                                  : "das Originalwasser";
  if (outcome.waterDatNew && outcome.water1DatNew) {
    return reason + "\n\nDie Wasserdateien water.dat und water1.dat haben trotzdem " + content +
           ".";
  }
  if (outcome.waterDatNew) {
    return reason + "\n\nDie Wasserdatei water.dat hat schon " + content +
           ", water1.dat ist unverändert.";
  }
  if (outcome.water1DatNew) {
    return reason + "\n\nDie Wasserdatei water1.dat hat schon " + content +
           ", water.dat ist unverändert.";
  }
  if (outcome.putBack) return reason + "\n\nBeide Wasserdateien sind unverändert.";
  return WithBothUnchanged(reason);
}

std::string EndedUnexpectedly(const std::string& reason) {
  return "Tidora wurde unerwartet beendet." + (reason.empty() ? "" : "\n" + reason) +
         "\n\nKeine Datei ist halb geschrieben: Jede Wasserdatei hat ganz ihren alten oder ganz "
         "den neuen Inhalt. Starte Tidora neu.";
}

void ShowError(MessageBoxes& boxes, const std::string& prompt) {
  boxes.Show(prompt, BoxKind::kError, kErrorTitle);
}

}  // namespace tidora
