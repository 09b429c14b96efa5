#include "app/Commands.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/BothWaterFiles.h"
#include "app/FileAccess.h"
#include "app/KeptWater.h"
#include "app/NewWater.h"
#include "app/Shadows.h"
#include "app/TellThePlayer.h"
#include "app/WriteOutcome.h"
#include "gamefolder/ModLoader.h"
#include "gamefolder/PathIni.h"
#include "gamefolder/RunningGame.h"
#include "gamefolder/VirtualStore.h"
#include "platform/system/Failure.h"
#include "platform/system/FolderLock.h"
#include "platform/system/Folders.h"
#include "platform/system/LockFile.h"
#include "platform/system/WindowsPaths.h"
#include "platform/system/WorkBeside.h"
#include "water/WaterHeightText.h"

namespace tidora {

namespace {

// Long enough for another Tidora to finish a command, or a short lock within
// it; short enough that a click is never left without an answer.
constexpr std::chrono::milliseconds kWaitForAnotherTidora{4000};

// Why the game folder is not the game's: it has no data folder, or is not
// there. Nothing when it has one, or when the system cannot say, so that
// the steps that follow report what is wrong.
std::optional<NoDataFolder> NotTheGamesFolder(const FileAccess& files) {
  const auto state = files.FolderState();
  if (!state || *state == GameFolderState::kFound) return std::nullopt;
  return NoDataFolder{files.GameFolder(), *state == GameFolderState::kNoDataFolder};
}

// The water files' replacement stopped at a failure, and when Windows
// refused the access to a Tidora without administrator rights, the folder
// that only administrators may write. Where both files hold what was asked,
// a repeat has nothing left to do. The repeat is handed the game folder
// where the system finds it, which the copy writes or refuses.
WritingOutcome StoppedAt(const WaterFilesOutcome& stopped, const WriteRequest& request,
                         const Elevation& elevation, const FileAccess& files) {
  // An administrator can end no other program's hold.
  if (!stopped.failure || stopped.heldBy || !IsRefusedAccess(*stopped.failure)) {
    return WaterFilesStopped{stopped, {}};
  }
  if (stopped.waterDatNew && stopped.water1DatNew) return WaterFilesStopped{stopped, {}};
  const std::string folder = FolderAndName(stopped.failure->Path()).first;
  if (elevation.RunsAsAdministrator()) return WaterFilesStopped{stopped, folder};
  WriteRequest repeat = request;
  if (auto final = files.FinalGameFolder()) repeat.gameFolder = std::move(*final);
  return AdministratorsOnly{stopped, folder, std::move(repeat), request.gameFolder};
}

// What the lock covers, for `request`: the command prepared, both water
// files replaced, and their copies in the VirtualStore.
WritingOutcome WriteLocked(const WriteRequest& request, const Elevation& elevation,
                           const FileAccess& files) {
  try {
    files.RefuseAGameFolderLeadingElsewhere();
    // Two Tidoras on one game folder would mix their files and each report
    // the other's outcome; the data folder is what both write in.
    std::optional<FolderLock> oneAtATime;
    try {
      oneAtATime.emplace(FolderLock::Take(files.DataFolder(), kWaitForAnotherTidora));
    } catch (const Failure&) {
      // Asked only of a data folder the lock cannot open, so that a click
      // in the game's folder costs no look of its own.
      if (auto notTheGames = NotTheGamesFolder(files)) return *notTheGames;
      throw;
    }
    if (oneAtATime->outcome() == FolderLock::Outcome::kBusy) {
      return AnotherTidoraWrites{request.gameFolder};
    }
    // A Tidora under Wine or Proton and the native one see only this lock
    // of each other's.
    const LockFile bothWorlds =
        LockFile::Take(InFolder(request.gameFolder, kLockFileName), kWaitForAnotherTidora);
    if (bothWorlds.outcome() == LockFile::Outcome::kBusy) {
      return AnotherTidoraWrites{request.gameFolder};
    }
    FolderSicherung sicherung = ReadFolderSicherung(files);
    const WaterFilePaths paths = WaterFilePathsIn(request.gameFolder, sicherung.pair);
    Prepared prepared = Prepare(request, paths, sicherung, files);
    if (auto* noStock = std::get_if<NoStockToRestore>(&prepared)) return *noStock;
    if (auto* nothing = std::get_if<NothingChangedYet>(&prepared)) return *nothing;
    const NewWater& water = std::get<NewWater>(prepared);
    if (const auto stopped = ReplaceWaterFiles(paths, water, files)) {
      return StoppedAt(*stopped, request, elevation, files);
    }
    ShadowsOutcome shadows =
        ReplaceShadows(paths, water, VirtualStoreRootsFor(request.localAppData), files);
    if (!shadows.failures.empty()) return ShadowsLeft{std::move(shadows.failures)};
    // What stands in the way of the new water is looked for once the lock
    // is let go (WriteWaterFiles).
    return Done{{request.command, request.waterHeight, request.waveHeight, water.stocksMade,
                 StocksCopied(water), water.waterKept, request.workingFolder, shadows.replaced,
                 {}, {}}};
  } catch (const Failure& failure) {
    return FailedBeforeWriting{failure, files.HeldBy(failure)};
  }
}

// Everything up to the box, for `request` in the game folder it names. The
// searches for what stands in the way of the new water change nothing on
// disk and take no lock, so they run beside the writes, each on a thread of
// its own, and a large modloader folder holds no second Tidora: the look
// for running programs asks the system of every process, and Mod Loader's
// folder is searched where the window has not read it.
WritingOutcome WriteWaterFiles(const WriteRequest& request, const Elevation& elevation,
                               const FileAccess& files,
                               const AlreadyRead* alreadyRead = nullptr) {
  std::vector<std::string> runningPrograms;
  KnownProgramFiles* const known = alreadyRead ? alreadyRead->programFiles : nullptr;
  WorkBeside look([&] { runningPrograms = ProgramsRunningFrom(request.gameFolder, known); });
  const UnchangedSearch* unchanged =
      alreadyRead && alreadyRead->modLoader ? &*alreadyRead->modLoader : nullptr;
  const bool read = unchanged && unchanged->gameFolder == request.gameFolder;
  ModLoaderSearch modLoader = read ? unchanged->modLoader : ModLoaderSearch{};
  std::optional<WorkBeside> search;
  if (!read) search.emplace([&] { modLoader = ModLoaderWaterFiles(request.gameFolder); });
  WritingOutcome outcome = WriteLocked(request, elevation, files);
  if (auto* done = std::get_if<Done>(&outcome)) {
    if (search) search->Wait();
    done->what.modLoader = std::move(modLoader);
    look.Wait();
    done->what.runningPrograms = std::move(runningPrograms);
  }
  return outcome;
}

// The clicked command, checked before anything is read, and run as a copy
// would repeat it here.
WritingOutcome RunHere(WritingCommand command, std::string_view waterHeight,
                       std::string_view waveHeight, const Elevation& elevation,
                       const AlreadyRead* alreadyRead) {
  return RunWritingCommand(command, std::nullopt, waterHeight, waveHeight, elevation, alreadyRead);
}

// The copy checks the texts again: it runs as administrator on what it was
// handed.
WritingOutcome RunRepeated(const WriteRequest& repeated, const Elevation& elevation) {
  if (repeated.command == WritingCommand::kSetWaterHeight) {
    if (auto refused = RefusedHeights(repeated.waterHeight, repeated.waveHeight)) return *refused;
  }
  return WriteWaterFiles(repeated, elevation, FileAccess::BelowRoots(repeated));
}

}  // namespace

// A corner with a text the game cannot parse is misread, so such a text
// must never reach the files. The check admits only ASCII, which every code page
// writes as it is.
std::optional<HeightsRefused> RefusedHeights(std::string_view waterHeight,
                                             std::string_view waveHeight) {
  const HeightTextProblem waterProblem = CheckHeightText(waterHeight);
  const HeightTextProblem waveProblem = CheckHeightText(waveHeight);
  const bool readable =
      waterProblem == HeightTextProblem::kNone && waveProblem == HeightTextProblem::kNone;
  if (readable && HeightTextsFit(waterHeight, waveHeight)) return std::nullopt;
  return HeightsRefused{std::string(waterHeight), waterProblem, std::string(waveHeight),
                        waveProblem};
}

WritingOutcome RunWritingCommand(WritingCommand command, const std::optional<std::string>& gameFolder,
                                 std::string_view waterHeight, std::string_view waveHeight,
                                 const Elevation& elevation, const AlreadyRead* alreadyRead) {
  if (command == WritingCommand::kSetWaterHeight) {
    if (auto refused = RefusedHeights(waterHeight, waveHeight)) return *refused;
  }
  try {
    const WriteRequest here = WriteRequestHere(command, gameFolder ? *gameFolder : ReadGameFolder(),
                                               waterHeight, waveHeight);
    return WriteWaterFiles(here, elevation, FileAccess::Plain(here), alreadyRead);
  } catch (const Failure& failure) {
    return FailedBeforeWriting{failure};
  }
}

void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes, Elevation& elevation, const AlreadyRead* alreadyRead) {
  Tell(RunHere(WritingCommand::kSetWaterHeight, waterHeight, waveHeight, elevation, alreadyRead),
       WritingCommand::kSetWaterHeight, boxes, &elevation);
}

void RestoreStockWater(MessageBoxes& boxes, Elevation& elevation,
                       const AlreadyRead* alreadyRead) {
  Tell(RunHere(WritingCommand::kRestore, {}, {}, elevation, alreadyRead), WritingCommand::kRestore,
       boxes, &elevation);
}

void RunRepeatedCommand(const WriteRequest& repeated, MessageBoxes& boxes,
                        const Elevation& elevation) {
  try {
    ChangeWorkingDirectory(repeated.workingFolder);
  } catch (const Failure& failure) {
    Tell(FailedBeforeWriting{failure}, repeated.command, boxes, nullptr);
    return;
  }
  Tell(RunRepeated(repeated, elevation), repeated.command, boxes, nullptr);
}

void ShowAbout(MessageBoxes& boxes) { TellTheCredit(boxes); }

}  // namespace tidora
