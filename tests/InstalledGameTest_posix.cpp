#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "gamefolder/InstalledGame.h"
#include "platform/system/LeftBehind.h"
#include "support/FakeRegistry.h"
#include "support/ScratchFolder.h"
#include "support/WrappedFileCalls_posix.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

// A named pipe whose reader waits in its open until someone opens it to
// write, as a file on a share that does not answer would.
class Hanging {
 public:
  explicit Hanging(const fs::path& path) : path_(path) {
    fs::create_directories(path.parent_path());
    made_ = ::mkfifo(path.c_str(), 0600) == 0;
  }
  // Lets the reader go: it reads an empty file.
  ~Hanging() {
    const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  bool Made() const { return made_; }

 private:
  fs::path path_;
  bool made_ = false;
};

TEST(LeftBehindTest, ALookThatAnswersInTimeGivesItsAnswer) {
  EXPECT_EQ(LookWithin(std::chrono::seconds(60), [] { return std::optional<std::string>("da"); }),
            "da");
}

TEST(LeftBehindTest, ALookThatThrowsGivesNothing) {
  EXPECT_EQ(LookWithin(std::chrono::seconds(60),
                       []() -> std::optional<std::string> { throw std::runtime_error("x"); }),
            std::nullopt);
}

TEST(LeftBehindTest, ALookThatDoesNotAnswerIsLeftBehind) {
  testing::ScratchFolder scratch;
  const Hanging pipe(scratch.Path() / "pipe");
  ASSERT_TRUE(pipe.Made());
  const std::string path = (scratch.Path() / "pipe").string();
  EXPECT_EQ(LookWithin(std::chrono::milliseconds(100),
                       [path]() -> std::optional<std::string> {
                         const int reader = ::open(path.c_str(), O_RDONLY);
                         if (reader >= 0) ::close(reader);
                         return "late";
                       }),
            std::nullopt);
}

// The first library does not answer: the game in the second is found all
// the same. Paths as a player's Windows writes them, from the scratch
// folder's drive.
TEST(InstalledGameWithinTest, ALibraryThatDoesNotAnswerIsLeftBehind) {
  testing::ScratchFolder scratch;
  const std::string root = testing::AbsoluteScratchRoot(testing::Utf8(scratch.Path()));
  const std::string steam = root + "\\steam", stuck = root + "\\Karte",
                    library = root + "\\Bibliothek";
  const auto escaped = [](std::string path) {
    std::string text;
    for (const char c : path) text += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return text;
  };
  fs::create_directories(testing::PathOnDisk(steam + "\\steamapps"));
  testing::WriteBytes(testing::PathOnDisk(steam + "\\steamapps\\libraryfolders.vdf"),
                      "\"libraryfolders\"\n{\n\t\"0\"\t\"" + escaped(stuck) + "\"\n\t\"1\"\t\"" +
                          escaped(library) + "\"\n}\n");
  // Its manifest's opening does not answer until the test is over.
  const std::string stuckManifest = stuck + "\\steamapps\\appmanifest_12120.acf";
  fs::create_directories(testing::PathOnDisk(stuck + "\\steamapps"));
  testing::WriteBytes(testing::PathOnDisk(stuckManifest),
                      "\"AppState\"\n{\n\t\"installdir\"\t\"GTA SA\"\n}\n");
  testing::wrapped::HoldOpenings("Karte/steamapps/appmanifest_12120.acf");
  struct LetGo {
    ~LetGo() { testing::wrapped::LetOpeningsGo(); }
  } letGo;
  const std::string game = library + "\\steamapps\\common\\GTA SA";
  fs::create_directories(testing::PathOnDisk(game + "\\data"));
  testing::WriteBytes(testing::PathOnDisk(library + "\\steamapps\\appmanifest_12120.acf"),
                      "\"AppState\"\n{\n\t\"installdir\"\t\"GTA SA\"\n}\n");
  testing::FakeRegistry registry;
  registry.Set(RegistryRoot::kCurrentUser, "Software\\Valve\\Steam", "SteamPath", steam);
  EXPECT_EQ(InstalledGameFolderWithin(registry, std::chrono::milliseconds(100)), game);
  EXPECT_EQ(InstalledGameFoldersWithin(registry, std::chrono::milliseconds(100)),
            std::vector<std::string>{game});
}

}  // namespace
}  // namespace tidora
