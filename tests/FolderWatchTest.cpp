#include "platform/system/FolderWatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Failure.h"
#include "platform/system/WindowsPaths.h"
#include "support/NamedCases.h"
#include "support/ScratchFolder.h"
#include "support/SymbolicLinks.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

// What a watch told, kept for the test's thread.
class Told {
 public:
  std::function<void(const FolderNotice&)> Keeper() {
    return [this](const FolderNotice& notice) {
      {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const FolderChange& change : notice.changes) paths_.push_back(change.path);
        gone_ = gone_ || notice.gone;
      }
      changed_.notify_all();
    };
  }

  // The paths told, in their order, once one of them is `path`; empty when
  // none was within the time.
  std::vector<std::string> Until(const std::string& path) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto found = [&] {
      for (const std::string& told : paths_) {
        if (SamePathText(told, path)) return true;
      }
      return false;
    };
    // A watch that is gone tells nothing more.
    changed_.wait_for(lock, std::chrono::seconds(20), [&] { return gone_ || found(); });
    return found() ? paths_ : std::vector<std::string>{};
  }

  bool Gone() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return gone_;
  }

  bool UntilGone() {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return gone_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> paths_;
  bool gone_ = false;
};

bool Has(const std::vector<std::string>& paths, const std::string& path) {
  for (const std::string& told : paths) {
    if (SamePathText(told, path)) return true;
  }
  return false;
}

struct WatchCase : testing::NamedCase {
  bool wholeTree;
  const char* made;  // below the watched folder, with backslashes
  bool told;
};

class FolderWatchTest : public ::testing::TestWithParam<WatchCase> {
 protected:
  testing::ScratchFolder scratch;
  const fs::path watched = scratch.Path() / "watched";
};

// A file made, then a marker at the top that is told in any case: what
// comes before it has been told or never will be.
TEST_P(FolderWatchTest, TellsOfAFileMadeAsDeepAsItWatches) {
  const WatchCase& c = GetParam();
  fs::create_directories(watched / "sub" / "deeper");
  Told told;
  const FolderWatch watch(testing::Utf8(watched), c.wholeTree, told.Keeper());
  for (auto& e : fs::recursive_directory_iterator(watched)) (void)e;
  testing::WriteBytes(watched / testing::PathFromUtf8(c.made).make_preferred(), "bytes");
  testing::WriteBytes(watched / "marker", "bytes");
  const std::vector<std::string> paths = told.Until("marker");
  ASSERT_FALSE(paths.empty()) << "the marker was not told";
  std::string all;
  for (const std::string& path : paths) all += " " + path;
  EXPECT_EQ(Has(paths, c.made), c.told) << "told:" << all;
}

INSTANTIATE_TEST_SUITE_P(
    Depths, FolderWatchTest,
    ::testing::Values(WatchCase{"OwnEntry", false, "water.dat", true},
                      WatchCase{"OwnEntryOfATree", true, "water.dat", true},
                      WatchCase{"BelowInATree", true, "sub/deeper/water.dat", true},
                      WatchCase{"BelowWhenOnlyItsOwnEntries", false, "sub/water.dat", false}),
    testing::kCaseName);

TEST(FolderWatchTreeTest, AFolderMadeLaterIsWatchedWithWhatItAlreadyHolds) {
  testing::ScratchFolder scratch;
  const fs::path watched = scratch.Path() / "game";
  fs::create_directories(watched);
  Told told;
  const FolderWatch watch(testing::Utf8(watched), true, told.Keeper());
  // At once after it is made, before any watch of it can be.
  fs::create_directories(watched / "modloader" / "Wasser");
  testing::WriteBytes(watched / "modloader" / "Wasser" / "water.dat", "bytes");
  EXPECT_FALSE(told.Until("modloader\\Wasser\\water.dat").empty());
  testing::WriteBytes(watched / "modloader" / "Wasser" / "later.txt", "bytes");
  EXPECT_FALSE(told.Until("modloader\\Wasser\\later.txt").empty());
}

// A watch holds the folder open: it must still be renamed and removed.
TEST(FolderWatchTreeTest, TheWatchedFolderCanBeRenamedAndRemoved) {
  testing::ScratchFolder scratch;
  const fs::path watched = scratch.Path() / "game";
  fs::create_directories(watched / "data");
  testing::WriteBytes(watched / "data" / "water.dat", "bytes");
  Told told;
  const FolderWatch watch(testing::Utf8(watched), true, told.Keeper());
  std::error_code fault;
  fs::rename(watched, scratch.Path() / "moved", fault);
  EXPECT_FALSE(fault) << fault.message();
  fs::remove_all(fault ? watched : scratch.Path() / "moved", fault);
  EXPECT_FALSE(fault) << fault.message();
}

// The main window makes its watches on threads that end after the read;
// a request that ended with its thread would leave the folder unwatched.
TEST(FolderWatchTreeTest, TellsAfterTheThreadThatMadeItHasEnded) {
  testing::ScratchFolder scratch;
  const fs::path watched = scratch.Path() / "game";
  fs::create_directories(watched);
  Told told;
  std::unique_ptr<FolderWatch> watch;
  std::thread([&] {
    watch = std::make_unique<FolderWatch>(testing::Utf8(watched), true, told.Keeper());
  }).join();
  testing::WriteBytes(watched / "path.ini", "bytes");
  EXPECT_FALSE(told.Until("path.ini").empty());
  EXPECT_FALSE(told.Gone());
}

TEST(FolderWatchTreeTest, SaysWhenTheFolderIsGone) {
  // Wine tells of the entries removed but never of the watched folder
  // itself; the main window's look at activation sees it gone there.
  if (testing::UnderWine()) GTEST_SKIP() << "Wine does not end a watch whose folder went";
  testing::ScratchFolder scratch;
  const fs::path watched = scratch.Path() / "game";
  fs::create_directories(watched / "data");
  Told told;
  const FolderWatch watch(testing::Utf8(watched), true, told.Keeper());
  fs::remove_all(watched);
  EXPECT_TRUE(told.UntilGone());
}

TEST(FolderWatchTreeTest, AFolderThatIsNotThereIsAFailure) {
  testing::ScratchFolder scratch;
  Told told;
  EXPECT_THROW(FolderWatch(testing::Utf8(scratch.Path() / "nothing"), true, told.Keeper()),
               Failure);
}

}  // namespace
}  // namespace tidora
