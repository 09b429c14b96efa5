#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StatusText.h"
#include "gamefolder/ModLoader.h"
#include "gamefolder/ModLoaderTree.h"
#include "gamefolder/RunningGame.h"
#include "platform/system/FolderWatch.h"
#include "platform/system/LeftBehind.h"

namespace tidora {

// The parts of the main window's status that are read each on its own.
struct PartsToRead {
  bool gameFolder = false;   // path.ini
  bool waterFiles = false;   // the folder, both water files, the stocks
  bool modLoader = false;    // the search below modloader\.
  bool runningGame = false;  // the programs running from the game folder

  PartsToRead& operator|=(const PartsToRead& more);
  bool Any() const { return gameFolder || waterFiles || modLoader || runningGame; }
  bool operator==(const PartsToRead&) const = default;
};

inline constexpr PartsToRead kEveryPart{true, true, true, true};

// What a notice of the watch on the game folder's whole tree makes read
// again: data\'s water files, modloader\'s names, or, when the system lost
// count or the folder went, everything once.
PartsToRead AfterGameFolderNotice(const FolderNotice& notice);
// The entries below modloader\ that a notice of that watch names as made,
// removed or renamed, which the search after it looks at alone; none when
// the system lost count or the folder went.
std::vector<std::string> ModLoaderNamesIn(const FolderNotice& notice);
// What a notice of the watch on the working folder's own entries makes read
// again: path.ini, the stocks.
PartsToRead AfterWorkingFolderNotice(const FolderNotice& notice);
// What an activation makes read again: what no notice covers (the running
// game, a water file another program held, whose letting go changes
// nothing on disk), and what a watch that could not be made leaves
// unwatched.
PartsToRead AtActivation(bool gameFolderWatched, bool workingFolderWatched,
                         bool waterFileUnreadable);
// Whether the look at activation, which finds the game folder `now` (nothing
// when the system cannot say), calls for letting go of its watch and reading
// it again, where the area `shown` it.
bool LetGoOfTheGameFolder(GameFolderState shown, std::optional<GameFolderState> now);

// The main window's status, read beside the window's thread part by part,
// and again when a notice of the system says that something changed. Each
// answer belongs to the game folder it was read for; one read for another
// folder is dropped when it comes.
class StatusReader {
 public:
  // `arrived` is called on any thread when an answer or a notice waits: the
  // owner then calls TakeArrivals on its own thread.
  StatusReader(std::string workingFolder, std::function<void()> arrived);
  // Waits for no read: one still running (a file on a share that does not
  // answer) is left to end on its own, and what it reads is dropped.
  ~StatusReader();
  StatusReader(const StatusReader&) = delete;
  StatusReader& operator=(const StatusReader&) = delete;

  // Everything, as at the start.
  void ReadAll();
  // Waits no longer than `limit` for the answer of path.ini's read that
  // runs: it comes at once but from a drive that hangs. Take the arrivals
  // after it.
  void AwaitGameFolder(std::chrono::milliseconds limit) const;
  // path.ini was written here.
  void GameFolderChosen();
  // A command wrote the water files or the stocks.
  void FilesWritten();
  void Activated();
  // While a command runs, no read starts; what is asked meanwhile starts
  // when it lets go.
  void Hold();
  void LetGo();

  // On the owner's thread: takes the answers and notices that came and
  // starts the reads they call for. True when SoFar may have changed.
  bool TakeArrivals();
  const StatusSoFar& SoFar() const { return soFar_; }
  // True while a read runs or waits to start.
  bool Reading() const;
  // The last search below modloader\ of `gameFolder` while the watch says
  // that nothing changed there since: a command's box needs no search of
  // its own. Take the arrivals first.
  std::optional<ModLoaderSearch> UnchangedModLoaderSearch(const std::string& gameFolder) const;
  // The program files its looks for the running game were told, which a
  // command's look need not ask again.
  KnownProgramFiles& KnownPrograms() const { return *knownPrograms_; }

 private:
  // What one watch's notices ask to read again, gathered on the watch's
  // thread, which shares it.
  struct WatchInbox {
    std::atomic<unsigned> parts{0};
    std::atomic<bool> gone{false};
    // The names below modloader\ told since the owner last took them. Held
    // for a few moves only, so a spin is all the lock it needs.
    void AddModLoaderNames(const std::vector<std::string>& names);
    std::vector<std::string> TakeModLoaderNames();

   private:
    std::atomic_flag busy;
    std::vector<std::string> modLoaderNames;
  };
  struct Watch {
    std::shared_ptr<WatchInbox> inbox;
    std::unique_ptr<FolderWatch> watch;
    explicit operator bool() const { return watch != nullptr; }
  };
  struct GameFolderAnswer {
    std::optional<std::string> folder;
    std::optional<Failure> failure;
    Watch workingWatch;
    Watch gameWatch;
  };
  struct RunningAnswer {
    std::vector<std::string> programs;
    std::optional<GameFolderState> folder;
  };
  // What one read of a part writes, shared with its thread, which may
  // outlive the reader; `done` once it is written, and `answered` raised.
  struct Answers {
    std::atomic<bool> done{false};
    // A command began meanwhile: what it writes is read after it.
    bool skipped = false;
    LookSignal answered;
    GameFolderAnswer gameFolder;
    WaterStatus waterFiles;
    ModLoaderSearch modLoader;
    std::shared_ptr<ModLoaderTree> modLoaderTree;
    RunningAnswer running;
  };
  // Hands the owner's `arrived` on from any thread, until the reader goes.
  struct Poster {
    explicit Poster(std::function<void()> call) : arrived(std::move(call)) {}
    void Post();
    const std::function<void()> arrived;
    std::atomic<bool> gone{false};
    std::atomic<int> posting{0};
    std::atomic<bool> held{false};  // as the reader's held_, for its reads
  };
  // One part's read: at most one runs, and one more may be wanted.
  struct Lane {
    std::shared_ptr<Answers> reading;
    bool wanted = false;
    // Wanted after another program's change: it may not have written all.
    bool afterNotice = false;
    unsigned generation = 0;  // of the read that runs
  };
  enum LaneIndex { kGameFolderLane, kWaterFilesLane, kModLoaderLane, kRunningLane, kLanes };

  void Want(const PartsToRead& parts);
  void StartWanted();
  void Start(LaneIndex lane, std::function<void(Answers&)> read);
  bool TakeAnswer(LaneIndex lane);
  void TakeGameFolder(GameFolderAnswer& answer);
  void TakeNotices();
  static Watch WatchOf(const std::string& folder, bool gameFolder,
                       const std::shared_ptr<Poster>& poster);
  void TakeNotices(Watch& watch);
  void ForgetAnswersOfTheFolder();

  const std::string workingFolder_;
  const std::shared_ptr<Poster> poster_;
  // Shared with the looks, which may outlive the reader.
  const std::shared_ptr<KnownProgramFiles> knownPrograms_ = std::make_shared<KnownProgramFiles>();
  Watch workingWatch_;
  Watch gameWatch_;
  std::optional<std::string> gameWatchFolder_;
  std::optional<ModLoaderSearch> modLoaderSearch_;  // what soFar_ shows of it
  // What the last search found, folder by folder, while no read has it;
  // the names notices brought since, and whether it is to be searched whole.
  std::shared_ptr<ModLoaderTree> modLoaderTree_;
  std::vector<std::string> modLoaderNamed_;
  bool modLoaderWhole_ = true;
  StatusSoFar soFar_;
  unsigned generation_ = 0;  // counts the game folders read
  bool held_ = false;
  std::array<Lane, kLanes> lanes_;
};

}  // namespace tidora
