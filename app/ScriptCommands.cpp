#include "app/ScriptCommands.h"

#include <optional>
#include <variant>

#include "app/Commands.h"
#include "app/ExitStatus.h"
#include "app/Messages.h"
#include "app/ScriptArguments.h"
#include "app/ScriptTexts.h"
#include "app/StatusText.h"
#include "app/TellThePlayer.h"
#include "gamefolder/InstalledGame.h"
#include "gamefolder/ModLoader.h"
#include "gamefolder/PathIni.h"
#include "gamefolder/RunningGame.h"
#include "gamefolder/SteamOnLinux.h"
#include "gamefolder/WaterStatus.h"
#include "water/WaterHeightText.h"

namespace tidora {

namespace {

int StatusCode(ExitStatus status) { return static_cast<int>(status); }

// The game folder of a run: the option's, or path.ini's, or, without
// path.ini, the one the installers' records name. `refusal` when there is
// none or several; a path.ini that names none is a Failure.
struct GameFolderChoice {
  std::optional<std::string> folder;
  std::optional<std::string> refusal;
};

// Every game folder the installers' records name, then Steam on Linux's.
std::vector<std::string> GameFoldersFound(const ScriptSurroundings& surroundings) {
  std::vector<std::string> found =
      InstalledGameFoldersWithin(surroundings.registry, kLongestLookAtOnePlace);
  if (surroundings.home) {
    for (std::string& folder : SteamGameFoldersBelowHome(*surroundings.home)) {
      found.push_back(std::move(folder));
    }
  }
  return found;
}

// A path.ini that Tidora under Wine or Proton wrote names the game on
// Wine's drive Z:; natively that is the folder of the same path from the
// root. Taken only where the folder as written is not there and the other
// is.
std::string PathIniFolderHere(const std::string& folder) {
  const auto posix = PosixFolderOfWinesDriveZ(folder);
  if (!posix || GameFolderStateOf(folder) != GameFolderState::kMissing ||
      GameFolderStateOf(*posix) == GameFolderState::kMissing) {
    return folder;
  }
  return *posix;
}

GameFolderChoice ChooseGameFolder(const ScriptCommand& command, ScriptOutput& output,
                                  const ScriptSurroundings& surroundings) {
  if (command.gameFolder) return {command.gameFolder, {}};
  if (PathIniExists(kPathIniName)) return {PathIniFolderHere(ReadGameFolder()), {}};
  const std::vector<std::string> found = GameFoldersFound(surroundings);
  if (found.size() != 1) return {{}, GameFoldersToChooseFrom(found)};
  output.Message(GameFolderFoundText(found.front()));
  return {found.front(), {}};
}

// The status area's lines, all at once; a game folder that is none is a
// failure.
int PrintStatus(const std::string& gameFolder, ScriptOutput& output) {
  // The stocks lie beside path.ini, in the working folder; the two
  // searches are read here too, as the window reads them beside.
  WaterStatus status = ReadWaterFilesStatus(gameFolder, ".");
  if (status.folder == GameFolderState::kFound) {
    status.modLoaderWaterFiles = ModLoaderWaterFiles(gameFolder).waterFiles;
    status.runningPrograms = ProgramsRunningFrom(gameFolder);
  }
  if (status.folder != GameFolderState::kFound) {
    output.Failure(StatusText(status, FrontEnd::kCommandLine) + "\n");
    return StatusCode(ExitStatus::kNoGameFolder);
  }
  output.Message(StatusText(status, FrontEnd::kCommandLine) + "\n");
  return StatusCode(ExitStatus::kDone);
}

int RunCommand(const ScriptCommand& command, ScriptOutput& output, const Elevation& elevation,
               const ScriptSurroundings& surroundings) {
  if (command.verb == ScriptVerb::kHelp) {
    output.Message(ScriptHelp());
    return StatusCode(ExitStatus::kDone);
  }
  if (command.verb == ScriptVerb::kVersion) {
    output.Message(ScriptVersion());
    return StatusCode(ExitStatus::kDone);
  }
  // Numbers as the window reads them: a decimal comma is the point.
  const std::string waterHeight = WithDecimalCommaAsPoint(command.waterHeight);
  const std::string waveHeight = WithDecimalCommaAsPoint(command.waveHeight);
  const WritingCommand writing = command.verb == ScriptVerb::kSet
                                     ? WritingCommand::kSetWaterHeight
                                     : WritingCommand::kRestore;
  TextTeller teller(output);
  // Numbers the game cannot read are refused before any folder is looked
  // for, as in the window.
  if (command.verb == ScriptVerb::kSet) {
    if (const auto refused = RefusedHeights(waterHeight, waveHeight)) {
      Tell(*refused, writing, teller, nullptr, FrontEnd::kCommandLine);
      return StatusCode(ExitStatus::kBadHeights);
    }
  }
  GameFolderChoice choice;
  try {
    choice = ChooseGameFolder(command, output, surroundings);
  } catch (const Failure& failure) {
    // path.ini names no folder: said as the status area or the box says it.
    if (command.verb == ScriptVerb::kStatus) {
      output.Failure(StatusTextWithoutGameFolder(failure, FrontEnd::kCommandLine) + "\n");
    } else {
      Tell(FailedBeforeWriting{failure}, writing, teller, nullptr, FrontEnd::kCommandLine);
    }
    return StatusCode(ExitStatus::kNoGameFolder);
  }
  if (choice.refusal) {
    output.Failure(*choice.refusal);
    return StatusCode(ExitStatus::kNoGameFolder);
  }
  if (command.verb == ScriptVerb::kStatus) return PrintStatus(*choice.folder, output);
  const WritingOutcome outcome =
      RunWritingCommand(writing, choice.folder, waterHeight, waveHeight, elevation);
  if (const auto* refused = std::get_if<AdministratorsOnly>(&outcome)) {
    // Where the window offers the copy, the command line says what to do.
    output.Failure(WaterFilesNotReplaced(refused->files, writing, FrontEnd::kCommandLine) +
                   AdministratorsOnlyOnTheCommandLine(refused->folder));
  } else {
    Tell(outcome, writing, teller, nullptr, FrontEnd::kCommandLine);
  }
  return StatusCode(ExitStatusOf(outcome));
}

}  // namespace

int RunScript(const std::vector<std::string>& arguments, ScriptOutput& output,
              const Elevation& elevation, const ScriptSurroundings& surroundings) {
  const auto read = ReadScriptArguments(arguments);
  if (const auto* error = std::get_if<UsageError>(&read)) {
    output.Failure(UsageErrorText(*error));
    return StatusCode(ExitStatus::kBadCommandLine);
  }
  try {
    return RunCommand(std::get<ScriptCommand>(read), output, elevation, surroundings);
  } catch (const Failure& failure) {
    output.Failure(DescribeFailure(failure, {}, FrontEnd::kCommandLine) + "\n");
    return StatusCode(ExitStatusOf(failure));
  }
}

}  // namespace tidora
