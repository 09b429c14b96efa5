#include "app/StatusReader.h"

#include <chrono>
#include <thread>
#include <utility>

#include "gamefolder/ModLoader.h"
#include "gamefolder/PathIni.h"
#include "gamefolder/RunningGame.h"
#include "platform/system/Files.h"
#include "platform/system/HeldSpin.h"
#include "platform/system/LeftBehind.h"
#include "platform/system/WindowsPaths.h"
#include "water/WaterFiles.h"

namespace tidora {

namespace {

// "data\water.dat" gives "data" and "water.dat"; "data" gives "data" and "".
std::pair<std::string_view, std::string_view> FirstNameAndRest(std::string_view path) {
  const std::size_t separator = path.find_first_of("\\/");
  if (separator == std::string_view::npos) return {path, {}};
  return {path.substr(0, separator), path.substr(separator + 1)};
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (const std::string_view one : names) {
    if (SamePathText(name, one)) return true;
  }
  return false;
}

PartsToRead AfterGameFolderChange(const FolderChange& change) {
  const auto [first, rest] = FirstNameAndRest(change.path);
  PartsToRead parts;
  if (SamePathText(first, kDataFolderInGameFolder)) {
    // The folder itself, or one of the two files the game reads from it.
    parts.waterFiles = rest.empty() || IsOneOf(change.path, {kWaterFileInGameFolder,
                                                             kSecondWaterFileInGameFolder});
  } else if (SamePathText(first, kModLoaderFolder)) {
    // Only names count there: a water.dat's bytes do not change the line,
    // and Mod Loader's own log grows while the game runs.
    parts.modLoader = change.change == EntryChange::kNamed;
  }
  return parts;
}

PartsToRead AfterWorkingFolderChange(const FolderChange& change) {
  PartsToRead parts;
  if (change.path.find_first_of("\\/") != std::string::npos) return parts;
  parts.gameFolder = SamePathText(change.path, kPathIniName);
  parts.waterFiles = IsOneOf(change.path, {kStockWaterFileName, kSecondStockWaterFileName});
  return parts;
}

}  // namespace

PartsToRead& PartsToRead::operator|=(const PartsToRead& more) {
  gameFolder = gameFolder || more.gameFolder;
  waterFiles = waterFiles || more.waterFiles;
  modLoader = modLoader || more.modLoader;
  runningGame = runningGame || more.runningGame;
  return *this;
}

PartsToRead AfterGameFolderNotice(const FolderNotice& notice) {
  // Read again at the next activation, when the drive went or stayed.
  if (notice.driveLeaving) return {};
  if (notice.overflowed || notice.gone) return kEveryPart;
  PartsToRead parts;
  for (const FolderChange& change : notice.changes) parts |= AfterGameFolderChange(change);
  return parts;
}

std::vector<std::string> ModLoaderNamesIn(const FolderNotice& notice) {
  std::vector<std::string> names;
  if (notice.overflowed || notice.gone) return names;
  for (const FolderChange& change : notice.changes) {
    if (AfterGameFolderChange(change).modLoader) names.push_back(change.path);
  }
  return names;
}

PartsToRead AfterWorkingFolderNotice(const FolderNotice& notice) {
  // Read again at the next activation, when the drive went or stayed.
  if (notice.driveLeaving) return {};
  if (notice.overflowed || notice.gone) return kEveryPart;
  PartsToRead parts;
  for (const FolderChange& change : notice.changes) parts |= AfterWorkingFolderChange(change);
  return parts;
}

PartsToRead AtActivation(bool gameFolderWatched, bool workingFolderWatched,
                         bool waterFileUnreadable) {
  PartsToRead parts;
  parts.runningGame = true;
  parts.waterFiles = waterFileUnreadable;
  // Where no notice can come, the look at activation stands in for it; the
  // read of path.ini makes a watch that is missing again.
  if (!gameFolderWatched) parts.gameFolder = parts.waterFiles = parts.modLoader = true;
  if (!workingFolderWatched) parts.gameFolder = parts.waterFiles = true;
  return parts;
}

bool LetGoOfTheGameFolder(GameFolderState shown, std::optional<GameFolderState> now) {
  if (!now) return false;
  // A folder removed while the watch holds it stays, without its data
  // folder, until the watch lets go (Wine); an existence check alone sees
  // nothing changed.
  return *now != shown || *now == GameFolderState::kNoDataFolder;
}

StatusReader::StatusReader(std::string workingFolder, std::function<void()> arrived)
    : workingFolder_(std::move(workingFolder)),
      poster_(std::make_shared<Poster>(std::move(arrived))) {}

StatusReader::~StatusReader() {
  poster_->gone = true;
  while (poster_->posting != 0) std::this_thread::yield();
}

void StatusReader::Poster::Post() {
  ++posting;
  if (!gone) arrived();
  --posting;
}

void StatusReader::WatchInbox::AddModLoaderNames(const std::vector<std::string>& names) {
  const HeldSpin held(busy);
  modLoaderNames.insert(modLoaderNames.end(), names.begin(), names.end());
}

std::vector<std::string> StatusReader::WatchInbox::TakeModLoaderNames() {
  const HeldSpin held(busy);
  std::vector<std::string> names = std::move(modLoaderNames);
  modLoaderNames.clear();
  return names;
}

void StatusReader::ReadAll() { Want(kEveryPart); }

void StatusReader::AwaitGameFolder(std::chrono::milliseconds limit) const {
  if (const auto& reading = lanes_[kGameFolderLane].reading) reading->answered.WaitFor(limit);
}

void StatusReader::GameFolderChosen() { Want({.gameFolder = true}); }

void StatusReader::FilesWritten() {
  if (!soFar_.gameFolder) {
    Want(kEveryPart);
  } else {
    Want({.waterFiles = true});
  }
}

namespace {

bool AnyUnreadable(const std::optional<WaterStatus>& status) {
  return status && (status->waterDat.content == WaterContent::kUnreadable ||
                    status->water1Dat.content == WaterContent::kUnreadable);
}

// Long enough for a program that replaces both water files to have moved
// in the second, short enough to show the change at once.
constexpr auto kSettleAfterAChange = std::chrono::milliseconds(100);

constexpr unsigned kGameFolderBit = 1, kWaterFilesBit = 2, kModLoaderBit = 4, kRunningBit = 8;

unsigned Bits(const PartsToRead& parts) {
  return (parts.gameFolder ? kGameFolderBit : 0) | (parts.waterFiles ? kWaterFilesBit : 0) |
         (parts.modLoader ? kModLoaderBit : 0) | (parts.runningGame ? kRunningBit : 0);
}

PartsToRead PartsOf(unsigned bits) {
  return {(bits & kGameFolderBit) != 0, (bits & kWaterFilesBit) != 0,
          (bits & kModLoaderBit) != 0, (bits & kRunningBit) != 0};
}

}  // namespace

void StatusReader::Activated() {
  Want(AtActivation(static_cast<bool>(gameWatch_), static_cast<bool>(workingWatch_),
                    AnyUnreadable(soFar_.waterFiles)));
}

std::optional<ModLoaderSearch> StatusReader::UnchangedModLoaderSearch(
    const std::string& gameFolder) const {
  const Lane& lane = lanes_[kModLoaderLane];
  if (!gameWatch_ || gameWatchFolder_ != gameFolder || soFar_.gameFolder != gameFolder ||
      lane.reading || lane.wanted || lanes_[kGameFolderLane].reading ||
      lanes_[kGameFolderLane].wanted) {
    return std::nullopt;
  }
  return modLoaderSearch_;
}

void StatusReader::Hold() { held_ = poster_->held = true; }

void StatusReader::LetGo() {
  held_ = poster_->held = false;
  StartWanted();
}

void StatusReader::Want(const PartsToRead& parts) {
  lanes_[kGameFolderLane].wanted |= parts.gameFolder;
  lanes_[kWaterFilesLane].wanted |= parts.waterFiles;
  lanes_[kModLoaderLane].wanted |= parts.modLoader;
  modLoaderWhole_ = modLoaderWhole_ || parts.modLoader;
  lanes_[kRunningLane].wanted |= parts.runningGame;
  StartWanted();
}

bool StatusReader::Reading() const {
  for (const Lane& lane : lanes_) {
    if (lane.reading || lane.wanted) return true;
  }
  return false;
}

StatusReader::Watch StatusReader::WatchOf(const std::string& folder, bool gameFolder,
                                          const std::shared_ptr<Poster>& poster) {
  Watch made{std::make_shared<WatchInbox>(), nullptr};
  made.watch = std::make_unique<FolderWatch>(
      folder, gameFolder, [inbox = made.inbox, gameFolder, poster](const FolderNotice& notice) {
        PartsToRead parts =
            gameFolder ? AfterGameFolderNotice(notice) : AfterWorkingFolderNotice(notice);
        // What a notice names below modloader\ is searched alone.
        const std::vector<std::string> named =
            gameFolder ? ModLoaderNamesIn(notice) : std::vector<std::string>();
        if (!named.empty()) parts.modLoader = false;
        if (!parts.Any() && named.empty() && !notice.gone) return;
        if (!named.empty()) inbox->AddModLoaderNames(named);
        inbox->parts.fetch_or(Bits(parts));
        if (notice.gone) inbox->gone = true;
        poster->Post();
      });
  return made;
}

void StatusReader::Start(LaneIndex index, std::function<void(Answers&)> read) {
  Lane& lane = lanes_[index];
  lane.wanted = false;
  lane.generation = generation_;
  lane.reading = std::make_shared<Answers>();
  const auto run = [reading = lane.reading, poster = poster_, read] {
    read(*reading);
    reading->done = true;
    reading->answered.Raise();
    poster->Post();
  };
  // Where the system starts no thread, the read runs here.
  if (!LeaveBeside(run)) run();
}

void StatusReader::StartWanted() {
  if (held_) return;
  Lane& gameFolder = lanes_[kGameFolderLane];
  if (gameFolder.wanted && !gameFolder.reading) {
    const bool needWorkingWatch = !workingWatch_;
    const std::optional<std::string> watched = gameWatch_ ? gameWatchFolder_ : std::nullopt;
    Start(kGameFolderLane, [needWorkingWatch, watched, working = workingFolder_,
                            poster = poster_](Answers& answers) {
      GameFolderAnswer& answer = answers.gameFolder;
      try {
        answer.folder = ReadGameFolder();
      } catch (const Failure& failure) {
        answer.failure = failure;
      }
      // Before anything else is read: what changes after a read is told.
      try {
        if (needWorkingWatch) answer.workingWatch = WatchOf(working, false, poster);
        if (answer.folder && watched != answer.folder) {
          answer.gameWatch = WatchOf(*answer.folder, true, poster);
        }
      } catch (const Failure&) {
        // Not watched: each activation looks again.
      }
    });
  }
  // The other parts wait for the game folder they belong to; without one
  // there is nothing to read.
  if (gameFolder.reading || gameFolder.wanted) return;
  if (!soFar_.gameFolder) {
    for (Lane& lane : lanes_) lane.wanted = false;
    return;
  }
  const std::string folder = *soFar_.gameFolder;
  if (lanes_[kWaterFilesLane].wanted && !lanes_[kWaterFilesLane].reading) {
    const bool settle = std::exchange(lanes_[kWaterFilesLane].afterNotice, false);
    Start(kWaterFilesLane, [folder, working = workingFolder_, settle,
                            poster = poster_](Answers& answers) {
      // A program that replaces both water files moves the second in just
      // after the first; an open water file would make that move fail.
      if (settle) std::this_thread::sleep_for(kSettleAfterAChange);
      if (settle && poster->held) {
        answers.skipped = true;
        return;
      }
      answers.waterFiles = ReadWaterFilesStatus(folder, working);
    });
  }
  if (lanes_[kModLoaderLane].wanted && !lanes_[kModLoaderLane].reading) {
    std::shared_ptr<ModLoaderTree> tree = std::move(modLoaderTree_);
    if (modLoaderWhole_ || (tree && tree->GameFolder() != folder)) tree.reset();
    Start(kModLoaderLane, [folder, tree, named = std::move(modLoaderNamed_)](Answers& answers) {
      if (tree) tree->Named(named);
      answers.modLoaderTree = tree ? tree : std::make_shared<ModLoaderTree>(folder);
      answers.modLoader = answers.modLoaderTree->Found();
    });
    modLoaderNamed_.clear();
    modLoaderWhole_ = false;
  }
  if (lanes_[kRunningLane].wanted && !lanes_[kRunningLane].reading) {
    Start(kRunningLane, [folder, known = knownPrograms_](Answers& answers) {
      answers.running.programs = ProgramsRunningFrom(folder, known.get());
      answers.running.folder = GameFolderStateOf(folder);
    });
  }
}

bool StatusReader::TakeArrivals() {
  bool changed = false;
  for (int lane = 0; lane < kLanes; ++lane) changed |= TakeAnswer(static_cast<LaneIndex>(lane));
  TakeNotices();
  StartWanted();
  return changed;
}

bool StatusReader::TakeAnswer(LaneIndex index) {
  Lane& lane = lanes_[index];
  if (!lane.reading || !lane.reading->done) return false;
  const std::shared_ptr<Answers> answers = std::move(lane.reading);
  if (index == kGameFolderLane) {
    TakeGameFolder(answers->gameFolder);
    return true;
  }
  // Read for a game folder that is no longer the one: read again.
  if (lane.generation != generation_) {
    lane.wanted = true;
    return false;
  }
  switch (index) {
    case kWaterFilesLane:
      if (answers->skipped) {
        lane.wanted = true;
        return false;
      }
      soFar_.waterFiles = std::move(answers->waterFiles);
      break;
    case kModLoaderLane:
      soFar_.modLoaderWaterFiles = answers->modLoader.waterFiles;
      modLoaderSearch_ = std::move(answers->modLoader);
      modLoaderTree_ = std::move(answers->modLoaderTree);
      break;
    case kRunningLane: {
      soFar_.runningPrograms = std::move(answers->running.programs);
      // A folder renamed or moved away takes its watch along on some
      // systems: the look at activation sees it gone.
      if (soFar_.waterFiles &&
          LetGoOfTheGameFolder(soFar_.waterFiles->folder, answers->running.folder)) {
        gameWatch_ = {};
        gameWatchFolder_.reset();
        Want({.gameFolder = true, .waterFiles = true, .modLoader = true});
      }
      break;
    }
    default:
      break;
  }
  return true;
}

void StatusReader::ForgetAnswersOfTheFolder() {
  ++generation_;
  soFar_.waterFiles.reset();
  soFar_.modLoaderWaterFiles.reset();
  modLoaderSearch_.reset();
  modLoaderTree_.reset();
  modLoaderNamed_.clear();
  modLoaderWhole_ = true;
  soFar_.runningPrograms.reset();
}

void StatusReader::TakeGameFolder(GameFolderAnswer& answer) {
  if (answer.workingWatch) workingWatch_ = std::move(answer.workingWatch);
  if (answer.gameWatch) {
    gameWatch_ = std::move(answer.gameWatch);
    gameWatchFolder_ = answer.folder;
    // Unwatched until now: anything may have changed.
    Want({.waterFiles = true, .modLoader = true});
  } else if (gameWatchFolder_ != answer.folder) {
    gameWatch_ = {};
    gameWatchFolder_.reset();
  }
  if (answer.failure) {
    ForgetAnswersOfTheFolder();
    soFar_.gameFolder.reset();
    soFar_.noGameFolder = std::move(answer.failure);
    for (Lane& lane : lanes_) lane.wanted = false;
    return;
  }
  soFar_.noGameFolder.reset();
  if (soFar_.gameFolder != answer.folder) {
    ForgetAnswersOfTheFolder();
    soFar_.gameFolder = answer.folder;
    Want({.waterFiles = true, .modLoader = true, .runningGame = true});
  }
}

void StatusReader::TakeNotices(Watch& watch) {
  if (!watch) return;
  const std::vector<std::string> named = watch.inbox->TakeModLoaderNames();
  if (!named.empty()) {
    modLoaderNamed_.insert(modLoaderNamed_.end(), named.begin(), named.end());
    lanes_[kModLoaderLane].wanted = true;
  }
  const PartsToRead parts = PartsOf(watch.inbox->parts.exchange(0));
  lanes_[kWaterFilesLane].afterNotice |= parts.waterFiles;
  Want(parts);
  if (watch.inbox->gone) watch = {};
}

void StatusReader::TakeNotices() {
  TakeNotices(workingWatch_);
  const bool wasWatched = static_cast<bool>(gameWatch_);
  TakeNotices(gameWatch_);
  if (wasWatched && !gameWatch_) gameWatchFolder_.reset();
}

}  // namespace tidora
