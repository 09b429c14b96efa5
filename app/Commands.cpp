#include "app/Commands.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/Messages.h"
#include "gamefolder/ModLoader.h"
#include "gamefolder/PathIni.h"
#include "gamefolder/RunningGame.h"
#include "gamefolder/VirtualStore.h"
#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "platform/system/FolderLock.h"
#include "platform/system/Folders.h"
#include "platform/system/Links.h"
#include "platform/system/WindowsPaths.h"
#include "platform/system/WorkBeside.h"
#include "water/OwnWaterFile.h"
#include "water/WaterFileBytes.h"
#include "water/WaterFiles.h"
#include "water/WaterHeightText.h"

namespace tidora {

namespace {

// How a command reaches its files. The window's Tidora opens them as they
// are; the copy with administrator rights reads and writes each only below
// its root, the game's data folder, the VirtualStore or the working folder,
// and through no link a standard user could have put in the way (Links.h).
struct FileAccess {
  bool belowRoots = false;
  std::string dataRoot;
  std::string storeRoot;  // empty: no VirtualStore
  std::string workingRoot;

  // A stock file's path, below the working folder for the copy.
  std::string Stock(const char* name) const {
    return belowRoots ? InFolder(workingRoot, name) : std::string(name);
  }
  // What stands at `path`; the copy refuses a link on the way or there
  // before it looks.
  std::optional<FileAttributes> LookUp(const std::string& root, const std::string& path) const {
    RefuseLinks(Operation::kRead, root, path);
    return LookUpFile(path);
  }
  std::string Read(const std::string& root, const std::string& path, std::size_t limit) const {
    return belowRoots ? ReadFileBytesBelow(root, path, limit) : ReadFileBytes(path, limit);
  }
  std::optional<std::string> ReadSmallAtOnce(const std::string& root, const std::string& path,
                                             std::size_t limit) const {
    return belowRoots ? ReadSmallFileAtOnceBelow(root, path, limit)
                      : ReadSmallFileAtOnce(path, limit);
  }
  bool Holds(const std::string& root, const std::string& path, std::string_view bytes) const {
    return belowRoots ? FileHoldsBelow(root, path, bytes) : FileHolds(path, bytes);
  }
  bool HoldTheSameBytes(const std::string& firstRoot, const std::string& first,
                        const std::string& secondRoot, const std::string& second) const {
    return belowRoots ? FilesHoldTheSameBytesBelow(firstRoot, first, secondRoot, second)
                      : FilesHoldTheSameBytes(first, second);
  }
  void Copy(const std::string& sourceRoot, const std::string& source,
            const std::string& destinationRoot, const std::string& destination) const {
    if (belowRoots) {
      CopyWholeFileBelow(sourceRoot, source, destinationRoot, destination);
    } else {
      CopyWholeFile(source, destination);
    }
  }
  PreparedReplacement PrepareReplacement(const std::string& root, const std::string& target,
                                         std::string_view bytes, Leftovers leftovers) const {
    return belowRoots ? PrepareReplacementBelow(root, target, bytes, leftovers)
                      : tidora::PrepareReplacement(target, bytes, leftovers);
  }
  PreparedReplacement PrepareCopy(const std::string& sourceRoot, const std::string& source,
                                  const std::string& destinationRoot,
                                  const std::string& destination, Leftovers leftovers,
                                  const StartCheck& startCheck) const {
    return belowRoots ? PrepareCopyBelow(sourceRoot, source, destinationRoot, destination,
                                         leftovers, startCheck)
                      : tidora::PrepareCopy(source, destination, leftovers, startCheck);
  }
  // The copy refuses a link anywhere between `root` and `path`.
  void RefuseLinks(Operation operation, const std::string& root, const std::string& path) const {
    if (!belowRoots) return;
    if (const auto link = FirstReparsePointBelow(root, path)) {
      throw ContentFailure(operation, *link, Cause::kReparsePoint);
    }
  }
};

FileAccess PlainAccess() { return {}; }

FileAccess AccessBelowRoots(const RepeatedCommand& command) {
  const std::string store =
      command.localAppData ? VirtualStoreFolder(*command.localAppData) : std::string();
  return {true, DataFolderPath(command.gameFolder), store, command.workingFolder};
}

// One water file of the game and the file in the working directory that
// keeps its stock.
struct WaterFileAndStock {
  std::string waterFile;
  std::string stock;
};

struct WaterFilePaths {
  WaterFileAndStock waterDat;
  WaterFileAndStock water1Dat;
};

// Whether the file at `path` is this program's own water; unreadable counts
// as not.
bool IsOwnWater(const std::string& path, const FileAccess& access) {
  try {
    return IsOwnWaterFile(access.Read(access.dataRoot, path, kOwnWaterFileStartBytes));
  } catch (const Failure&) {
    return false;
  }
}

// A kept stock that holds no water, empty or a folder, would never be
// replaced, and the set would take the original water with no word: it
// stops the set before anything is written. What stands at the stock's
// name, or nothing.
std::optional<FileAttributes> CheckedKeptStock(const WaterFileAndStock& file,
                                               const FileAccess& access) {
  const auto kept = access.LookUp(access.workingRoot, file.stock);
  if (!kept) return kept;
  if (kept->isFolder) throw ContentFailure(Operation::kRead, file.stock, Cause::kFolderInTheWay);
  // Windows gives a link's own size: its target is read (by the copy, through no link).
  const bool empty =
      kept->isLink ? access.Read(access.workingRoot, file.stock, 1).empty() : kept->size == 0;
  if (empty) throw ContentFailure(Operation::kRead, file.stock, Cause::kEmptyWaterFile);
  return kept;
}

// Before a water file of the game is first replaced, its copy is kept as its
// stock for "rebuild": when the working directory has none yet (`kept`)
// and the water file is a plain file that this program did not write. An
// empty one holds no water to restore. A stock that is a symbolic link to
// the water file is no copy: the replace would take the stock with it, so
// it becomes a real copy first. A second name (a hard link) keeps the old
// bytes through the move that replaces the water file. True when this call
// made the stock.
bool KeepStockWater(const WaterFileAndStock& file, const std::optional<FileAttributes>& kept,
                    const FileAccess& access) {
  if (kept) {
    if (kept->isLink && IsSameFile(file.stock, file.waterFile)) {
      access.Copy(access.dataRoot, file.waterFile, access.workingRoot, file.stock);
    }
    return false;
  }
  const auto found = LookUpFile(file.waterFile);
  if (!found || found->isFolder) return false;
  const std::string start = access.Read(access.dataRoot, file.waterFile, kOwnWaterFileStartBytes);
  if (start.empty() || IsOwnWaterFile(start)) return false;
  access.Copy(access.dataRoot, file.waterFile, access.workingRoot, file.stock);
  return true;
}

// The stock that "rebuild" puts over one water file: its own kept stock, or
// rebuild.dat where no other is kept. Nothing when rebuild.dat is missing.
std::optional<std::string> StockFor(const WaterFileAndStock& file, const FileAccess& access) {
  const std::string first = access.Stock(kStockWaterFileName);
  if (access.LookUp(access.workingRoot, file.stock)) return file.stock;
  if (file.stock == first || !access.LookUp(access.workingRoot, first)) return std::nullopt;
  return first;
}

// A stock that holds no water, or this program's own, is a Failure; checked
// on the start of the file that is copied, which is opened once.
StartCheck StockWaterCheck(const std::string& stock) {
  return {kOwnWaterFileStartBytes, [stock](std::string_view start) {
            if (start.empty()) {
              throw ContentFailure(Operation::kRead, stock, Cause::kEmptyWaterFile);
            }
            if (IsOwnWaterFile(start)) {
              throw ContentFailure(Operation::kRead, stock, Cause::kOwnWaterAsStock);
            }
          }};
}

// What a writing command puts into one water file: bytes, or the content of
// a stock file.
struct NewContent {
  std::string bytes;
  std::string copiedFrom;  // a stock, in the working folder

  // The caller has removed the leftover temporaries beside `waterFile`.
  PreparedReplacement PrepareFor(const std::string& root, const std::string& waterFile,
                                 const FileAccess& access) const {
    return copiedFrom.empty()
               ? access.PrepareReplacement(root, waterFile, bytes, Leftovers::kRemovedAlready)
               : access.PrepareCopy(access.workingRoot, copiedFrom, root, waterFile,
                                    Leftovers::kRemovedAlready, StockWaterCheck(copiedFrom));
  }
  bool IsIn(const std::string& waterFile, const FileAccess& access) const {
    return copiedFrom.empty()
               ? access.Holds(access.dataRoot, waterFile, bytes)
               : access.HoldTheSameBytes(access.workingRoot, copiedFrom, access.dataRoot,
                                         waterFile);
  }
};

struct NewWater {
  NewContent waterDat;
  NewContent water1Dat;
  std::vector<std::string> stocksMade;  // by this command, before its first write
};

// The stock files a restore copied, each once; none for a set.
std::vector<std::string> StocksCopied(const NewWater& water) {
  std::vector<std::string> stocks;
  for (const NewContent* content : {&water.waterDat, &water.water1Dat}) {
    if (!content->copiedFrom.empty() &&
        std::find(stocks.begin(), stocks.end(), content->copiedFrom) == stocks.end()) {
      stocks.push_back(content->copiedFrom);
    }
  }
  return stocks;
}

// True when `failure` names a stock that `water` is copied from: one that
// was refused while its copy was made ready, before anything was moved.
bool NamesAStock(const NewWater& water, const Failure& failure) {
  const std::vector<std::string> stocks = StocksCopied(water);
  return std::find(stocks.begin(), stocks.end(), failure.Path()) != stocks.end();
}

// What each water file holds after a failure, read back from disk, not
// assumed from where the failure came; the copy reads nothing through a link.
WaterFilesOutcome ReadBack(const WaterFilePaths& paths, const NewWater& water,
                           const Failure& failure, const FileAccess& access) {
  return WaterFilesOutcome{water.waterDat.IsIn(paths.waterDat.waterFile, access),
                           water.water1Dat.IsIn(paths.water1Dat.waterFile, access), failure};
}

// Far more than any water file the game reads; a larger one is not held in
// memory to be put back.
constexpr std::size_t kLargestWaterFileKept = 4 * 1024 * 1024;

// What water.dat held before it was replaced, to be put back.
struct WaterDatBefore {
  bool there = false;
  std::optional<std::string> bytes;  // nothing: unreadable at once, or too large

  static WaterDatBefore Of(const std::string& waterFile, const FileAccess& access) {
    WaterDatBefore before;
    // Bytes read say it is there; the look-up tells the rest apart.
    before.bytes = access.ReadSmallAtOnce(access.dataRoot, waterFile, kLargestWaterFileKept);
    before.there = before.bytes.has_value() || LookUpFile(waterFile).has_value();
    return before;
  }
};

// Both water files' replacements made ready, and what water.dat holds read,
// before either is moved.
struct BothReady {
  PreparedReplacement waterDat;
  PreparedReplacement water1Dat;
  WaterDatBefore waterDatBefore;

  // water.dat gets back what it held before it was replaced: its old bytes,
  // or no file where there was none. False when they were not kept.
  bool PutBackWaterDat(const FileAccess& access) {
    if (!waterDatBefore.there) {
      RemoveFile(waterDat.Target());
    } else if (waterDatBefore.bytes) {
      access.PrepareReplacement(access.dataRoot, waterDat.Target(), *waterDatBefore.bytes,
                                Leftovers::kRemove)
          .Commit();
    }
    return !waterDatBefore.there || waterDatBefore.bytes.has_value();
  }
};

// Both water files or neither: both replacements are made ready and
// flushed, and what water.dat holds is read, before either is moved. When
// water1.dat's move still fails, water.dat gets its old bytes back (in one
// step, as any replace). A crash between the two moves may leave them
// mixed; the next click rewrites both.
std::optional<WaterFilesOutcome> ReplaceWaterFiles(const WaterFilePaths& paths,
                                                   const NewWater& water,
                                                   const FileAccess& access) {
  std::optional<BothReady> ready;
  try {
    RemoveLeftoverTemporaries({paths.waterDat.waterFile, paths.water1Dat.waterFile});
    PreparedReplacement waterDat =
        water.waterDat.PrepareFor(access.dataRoot, paths.waterDat.waterFile, access);
    PreparedReplacement water1Dat =
        water.water1Dat.PrepareFor(access.dataRoot, paths.water1Dat.waterFile, access);
    // Both written before either is flushed, so that they go to disk together.
    waterDat.FlushToDisk();
    water1Dat.FlushToDisk();
    ready.emplace(BothReady{std::move(waterDat), std::move(water1Dat),
                            WaterDatBefore::Of(paths.waterDat.waterFile, access)});
    ready->waterDat.Commit();
  } catch (const Failure& failure) {
    // A refused stock leaves both files as they were, whatever they hold.
    if (NamesAStock(water, failure)) throw;
    return ReadBack(paths, water, failure, access);
  }
  try {
    ready->water1Dat.Commit();
    return std::nullopt;
  } catch (const Failure& failure) {
    WaterFilesOutcome outcome = ReadBack(paths, water, failure, access);
    try {
      if (!ready->PutBackWaterDat(access)) return outcome;
    } catch (const Failure&) {
      return outcome;
    }
    outcome = ReadBack(paths, water, failure, access);
    outcome.putBack = true;
    return outcome;
  }
}

// What became of the game's copies in the VirtualStore.
struct ShadowsOutcome {
  std::vector<std::string> replaced;
  std::vector<Failure> failures;  // one for each copy left as it was
};

// The copies of both water files that Windows keeps for the game in the
// VirtualStore get what the real files got: a game run without
// administrator rights reads those. Nothing is made where no copy is, and
// nothing is deleted. Each copy is tried whatever became of the other.
ShadowsOutcome ReplaceShadows(const WaterFilePaths& paths, const NewWater& water,
                              const VirtualStoreRoots& roots, const FileAccess& access) {
  ShadowsOutcome outcome;
  // Without a VirtualStore, or a folder it keeps copies of, no copy is asked
  // for, nor the data folder's final path.
  if (!roots.localAppData || roots.virtualizedFolders.empty() || !MayKeepCopies(roots)) {
    return outcome;
  }
  std::vector<std::pair<std::string, const NewContent*>> shadows;
  const std::pair<const WaterFileAndStock*, const NewContent*> files[] = {
      {&paths.waterDat, &water.waterDat}, {&paths.water1Dat, &water.water1Dat}};
  // path.ini may name the game folder another way than Windows keeps it
  // (a short name, "\\?\", a junction, a subst drive): the copies are
  // found from the folder's final path, or from its text where the system
  // gives none.
  const std::string dataFolder = FolderAndName(paths.waterDat.waterFile).first;
  const std::optional<std::string> finalDataFolder = FinalPath(dataFolder);
  for (const auto& [file, content] : files) {
    const std::string name = FolderAndName(file->waterFile).second;
    auto shadow = finalDataFolder
                      ? VirtualStoreShadowOf(InFolder(*finalDataFolder, name), roots)
                      : std::nullopt;
    if (!shadow) shadow = VirtualStoreShadowOf(file->waterFile, roots);
    if (!shadow) continue;
    try {
      // A link in the VirtualStore tree must not even steer the look-up.
      access.RefuseLinks(Operation::kWrite, access.storeRoot, *shadow);
      const auto found = LookUpFile(*shadow);
      if (found && !found->isFolder) shadows.emplace_back(*shadow, content);
    } catch (const Failure& failure) {
      outcome.failures.push_back(failure);
    }
  }
  std::vector<std::string> targets;
  for (const auto& shadow : shadows) targets.push_back(shadow.first);
  RemoveLeftoverTemporaries(targets);
  for (const auto& [shadow, content] : shadows) {
    try {
      content->PrepareFor(access.storeRoot, shadow, access).Commit();
      outcome.replaced.push_back(shadow);
    } catch (const Failure& failure) {
      outcome.failures.push_back(failure);
    }
  }
  return outcome;
}

// How a writing command ended, as the player is told.
struct Done {
  WhatWasDone what;
};
struct Told {  // nothing to do, which an information box says
  std::string prompt;
};
struct Refused {  // an error box
  std::string prompt;
};
// Windows lets only administrators write in `folder`, and this Tidora is
// none: `repeat` is the command for a copy that is one.
struct AdministratorsOnly {
  std::string prompt;
  std::string folder;
  RepeatedCommand repeat;
};
using WritingOutcome = std::variant<Done, Told, Refused, AdministratorsOnly>;

// What a writing command does before its first write: the new water for both
// files, or what the player is told instead. A Failure here leaves both
// water files as they were.
using Prepared = std::variant<NewWater, Told, Refused>;

// The set command's: the stock kept first, for "rebuild".
Prepared NewHeights(const RepeatedCommand& command, const WaterFilePaths& paths,
                    const FileAccess& access) {
  const auto kept = CheckedKeptStock(paths.waterDat, access);
  const auto kept1 = CheckedKeptStock(paths.water1Dat, access);
  std::vector<std::string> made;
  if (KeepStockWater(paths.waterDat, kept, access)) made.emplace_back(paths.waterDat.stock);
  if (KeepStockWater(paths.water1Dat, kept1, access)) made.emplace_back(paths.water1Dat.stock);
  const std::string bytes = WaterFileBytes(command.waterHeight, command.waveHeight);
  return NewWater{{bytes, {}}, {bytes, {}}, made};
}

// The restore command's: each water file's stock, or why there is none.
Prepared StockWater(const WaterFilePaths& paths, const std::string& workingFolder,
                    const FileAccess& access) {
  const auto stock = StockFor(paths.waterDat, access);
  const auto stock1 = stock ? StockFor(paths.water1Dat, access) : std::nullopt;
  if (stock && stock1) return NewWater{{{}, *stock}, {{}, *stock1}, {}};
  // Not copied, and still refused before what is missing.
  if (stock) {
    StockWaterCheck(*stock).check(
        access.Read(access.workingRoot, *stock, kOwnWaterFileStartBytes));
  }
  const bool waterDatIsOwn = IsOwnWater(paths.waterDat.waterFile, access);
  if (!CanCreateFilesIn(workingFolder)) {
    return Refused{WithBothUnchanged(StockWaterCannotBeKept(workingFolder))};
  }
  if (!waterDatIsOwn && !IsOwnWater(paths.water1Dat.waterFile, access) &&
      !LookUpFile(access.Stock(kSecondStockWaterFileName))) {
    return Told{NothingToRestore(workingFolder)};
  }
  return Refused{WithBothUnchanged(StockWaterMissing(waterDatIsOwn, workingFolder))};
}

Prepared Prepare(const RepeatedCommand& command, const WaterFilePaths& paths,
                 const FileAccess& access) {
  if (command.command == WritingCommand::kSetWaterHeight) return NewHeights(command, paths, access);
  return StockWater(paths, command.workingFolder, access);
}

// Long enough for another Tidora to finish a command, or a short lock within
// it; short enough that a click is never left without an answer.
constexpr std::chrono::milliseconds kWaitForAnotherTidora{4000};

// What the box says when the game folder has no data folder, or is not
// there: nothing when it has one, or when the system cannot say, so that
// the steps that follow report what is wrong.
std::optional<std::string> NotTheGamesFolder(const std::string& gameFolder,
                                             const std::string& dataFolder) {
  try {
    const auto data = LookUpFile(dataFolder);
    if (data && data->isFolder) return std::nullopt;
    const auto folder = LookUpFile(gameFolder);
    return NotAGameFolder(gameFolder, folder && folder->isFolder);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// The water files' replacement stopped at a failure: the error, and when
// Windows refused the access to a Tidora without administrator rights, the
// folder that only administrators may write. Where the box says both files
// hold what was asked, a repeat has nothing left to do.
WritingOutcome StoppedAt(const WaterFilesOutcome& stopped, const RepeatedCommand& command,
                         const Elevation& elevation) {
  const std::string prompt = WaterFilesNotReplaced(stopped, command.command);
  if (!stopped.failure || !IsRefusedAccess(*stopped.failure)) return Refused{prompt};
  if (stopped.waterDatNew && stopped.water1DatNew) return Refused{prompt};
  const std::string folder = FolderAndName(stopped.failure->Path()).first;
  if (elevation.RunsAsAdministrator()) return Refused{prompt + AccessDeniedHint(folder, true)};
  return AdministratorsOnly{prompt, folder, command};
}

// What the lock covers, for `command` in `gameFolder`: the command
// prepared, both water files replaced, and their copies in the VirtualStore.
WritingOutcome WriteLocked(const RepeatedCommand& command, const std::string& gameFolder,
                           const Elevation& elevation, const FileAccess& access) {
  try {
    const std::string dataFolder = DataFolderPath(gameFolder);
    const WaterFilePaths paths = {
        {WaterFilePath(gameFolder), access.Stock(kStockWaterFileName)},
        {SecondWaterFilePath(gameFolder), access.Stock(kSecondStockWaterFileName)}};
    // Two Tidoras on one game folder would mix their files and each report
    // the other's outcome; the data folder is what both write in.
    std::optional<FolderLock> oneAtATime;
    try {
      oneAtATime.emplace(FolderLock::Take(dataFolder, kWaitForAnotherTidora));
    } catch (const Failure&) {
      // Asked only of a data folder the lock cannot open, so that a click
      // in the game's folder costs no look of its own.
      if (const auto notTheGames = NotTheGamesFolder(gameFolder, dataFolder)) {
        return Refused{WithBothUnchanged(*notTheGames)};
      }
      throw;
    }
    if (oneAtATime->outcome() == FolderLock::Outcome::kBusy) {
      return Refused{WithBothUnchanged(AnotherTidoraBusy(gameFolder))};
    }
    const Prepared prepared = Prepare(command, paths, access);
    if (const auto* told = std::get_if<Told>(&prepared)) return *told;
    if (const auto* refused = std::get_if<Refused>(&prepared)) return *refused;
    const NewWater& water = std::get<NewWater>(prepared);
    if (const auto stopped = ReplaceWaterFiles(paths, water, access)) {
      return StoppedAt(*stopped, command, elevation);
    }
    const ShadowsOutcome shadows =
        ReplaceShadows(paths, water, VirtualStoreRootsFor(command.localAppData), access);
    if (!shadows.failures.empty()) {
      return Refused{ShadowsNotReplaced(shadows.failures, command.command)};
    }
    // What stands in the way of the new water is looked for once the lock
    // is let go (WriteWaterFiles).
    return Done{{command.command, command.waterHeight, command.waveHeight, water.stocksMade,
                 StocksCopied(water), command.workingFolder, shadows.replaced, {}, {}}};
  } catch (const Failure& failure) {
    return Refused{WithBothUnchanged(DescribeFailure(failure))};
  }
}

// Everything up to the box, for `command` in the game folder it names. The
// searches for what stands in the way of the new water come after the lock
// is let go: a large modloader folder would hold a second Tidora for
// nothing. The look for running programs asks the system of every process
// and changes nothing on disk, so it runs beside the writes.
WritingOutcome WriteWaterFiles(const RepeatedCommand& command, const Elevation& elevation,
                               const FileAccess& access) {
  std::vector<std::string> runningPrograms;
  WorkBeside look([&] { runningPrograms = ProgramsRunningFrom(command.gameFolder); });
  WritingOutcome outcome = WriteLocked(command, command.gameFolder, elevation, access);
  if (auto* done = std::get_if<Done>(&outcome)) {
    done->what.modLoader = ModLoaderWaterFiles(command.gameFolder);
    look.Wait();
    done->what.runningPrograms = std::move(runningPrograms);
  }
  return outcome;
}

// What the box says when the game cannot use the two typed texts; nothing
// for two it can. A corner with a text the game cannot parse is misread, so
// such a text must never reach the files. The check admits only ASCII,
// which every code page writes as it is.
std::optional<Refused> RefusedHeights(std::string_view waterHeight, std::string_view waveHeight) {
  const HeightTextProblem waterProblem = CheckHeightText(waterHeight);
  const HeightTextProblem waveProblem = CheckHeightText(waveHeight);
  if (waterProblem != HeightTextProblem::kNone || waveProblem != HeightTextProblem::kNone) {
    return Refused{UnreadableHeights(waterHeight, waterProblem, waveHeight, waveProblem)};
  }
  if (!HeightTextsFit(waterHeight, waveHeight)) {
    return Refused{HeightsTooLongTogether(waterHeight, waveHeight)};
  }
  return std::nullopt;
}

// The clicked command, checked before anything is read, and run as a copy
// would repeat it here.
WritingOutcome RunHere(WritingCommand command, std::string_view waterHeight,
                       std::string_view waveHeight, const Elevation& elevation) {
  if (command == WritingCommand::kSetWaterHeight) {
    if (auto refused = RefusedHeights(waterHeight, waveHeight)) return *refused;
  }
  try {
    return WriteWaterFiles(RepeatHere(command, ReadGameFolder(), waterHeight, waveHeight),
                           elevation, PlainAccess());
  } catch (const Failure& failure) {
    return Refused{WithBothUnchanged(DescribeFailure(failure))};
  }
}

// The copy checks the texts again: it runs as administrator on what it was
// handed.
WritingOutcome RunRepeated(const RepeatedCommand& repeated, const Elevation& elevation) {
  if (repeated.command == WritingCommand::kSetWaterHeight) {
    if (auto refused = RefusedHeights(repeated.waterHeight, repeated.waveHeight)) return *refused;
  }
  return WriteWaterFiles(repeated, elevation, AccessBelowRoots(repeated));
}

// Only administrators may write a water file, and this Tidora is none. With
// a way to elevate, it asks whether to repeat the command as administrator
// and starts the copy that does; the copy shows its own box. Without one
// (the copy itself), the box says how to start Tidora as administrator. A
// command the copy would refuse is not offered: the box says why.
void OfferToRepeatAsAdministrator(const AdministratorsOnly& refused, MessageBoxes& boxes,
                                  Elevation* elevation) {
  if (elevation == nullptr) {
    ShowError(boxes, refused.prompt + AccessDeniedHint(refused.folder, false));
    return;
  }
  if (const auto unusable = FolderTheCopyRefuses(refused.repeat)) {
    ShowError(boxes, refused.prompt + NoRepeatAsAdministrator(refused.folder,
                                                              refused.repeat.command,
                                                              unusable->which, unusable->path,
                                                              unusable->fault));
    return;
  }
  const std::string question =
      refused.prompt + RepeatAsAdministratorQuestion(refused.folder, refused.repeat.command);
  if (!boxes.AskBeforeElevating({question, kRepeatAsAdministratorTitle, kYes, kNo})) return;
  try {
    elevation->StartAsAdministrator(ArgumentsFor(refused.repeat));
  } catch (const Failure& failure) {
    ShowError(boxes, DescribeFailure(failure));
  }
}

// One case for each outcome, so that a new one cannot go untold.
template <typename... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// The player is told how `command` ended, once no other Tidora has to wait
// for this one; `repeatAsAdministrator` as for OfferToRepeatAsAdministrator.
void Tell(const WritingOutcome& outcome, WritingCommand command, MessageBoxes& boxes,
          Elevation* repeatAsAdministrator) {
  const bool set = command == WritingCommand::kSetWaterHeight;
  const char* title = set ? kWaterHeightSetTitle : kStockWaterRestoredTitle;
  std::visit(Overloaded{
                 [&](const Done& done) {
                   const Confirmation confirmation = ConfirmationOf(done.what);
                   boxes.Show(confirmation.prompt, confirmation.kind, title);
                 },
                 [&](const Told& told) { boxes.Show(told.prompt, BoxKind::kInformation, title); },
                 [&](const Refused& refused) { ShowError(boxes, refused.prompt); },
                 [&](const AdministratorsOnly& refused) {
                   OfferToRepeatAsAdministrator(refused, boxes, repeatAsAdministrator);
                 },
             },
             outcome);
}

}  // namespace

void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes, Elevation& elevation) {
  Tell(RunHere(WritingCommand::kSetWaterHeight, waterHeight, waveHeight, elevation),
       WritingCommand::kSetWaterHeight, boxes, &elevation);
}

void RestoreStockWater(MessageBoxes& boxes, Elevation& elevation) {
  Tell(RunHere(WritingCommand::kRestore, {}, {}, elevation), WritingCommand::kRestore, boxes,
       &elevation);
}

void RunRepeatedCommand(const RepeatedCommand& repeated, MessageBoxes& boxes,
                        const Elevation& elevation) {
  try {
    ChangeWorkingDirectory(repeated.workingFolder);
  } catch (const Failure& failure) {
    ShowError(boxes, WithBothUnchanged(DescribeFailure(failure)));
    return;
  }
  Tell(RunRepeated(repeated, elevation), repeated.command, boxes, nullptr);
}

void ShowAbout(MessageBoxes& boxes) {
  boxes.Show(kAboutCredit, BoxKind::kInformation, kAboutTitle);
}

}  // namespace tidora
