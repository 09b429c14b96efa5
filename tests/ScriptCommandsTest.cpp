#include "app/ScriptCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FakeRegistry.h"
#include "support/GameFolder.h"
#include "support/RecordedBoxes.h"

// The command line's commands in this process, on both systems: the game
// folder from path.ini or, without it, from the installers' records.
namespace tidora {
namespace {

namespace fs = std::filesystem;
using testing::ExpectedWaterFile;
using testing::ReadBytes;

class RecordedOutput final : public ScriptOutput {
 public:
  void Message(std::string_view text) override { messages += text; }
  void Failure(std::string_view text) override { failures += text; }
  std::string messages;
  std::string failures;
};

class ScriptCommandsTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  int Run(const std::vector<std::string>& arguments) {
    return RunScript(arguments, output, elevation, {registry, std::nullopt});
  }

  RecordedOutput output;
  testing::RecordedElevation elevation;
  testing::FakeRegistry registry;
};

TEST_F(ScriptCommandsTest, SetAndStatusOnPathInisGameFolder) {
  EXPECT_EQ(Run({"set", "20", "0,2"}), 0) << output.failures;
  EXPECT_EQ(output.failures, "");
  EXPECT_EQ(output.messages.rfind("Wasserhöhe wurde gesetzt!\n", 0), 0u) << output.messages;
  EXPECT_EQ(ReadBytes(WaterFile()), ExpectedWaterFile("20", "0.2"));
  EXPECT_EQ(ReadBytes(SecondWaterFile()), ExpectedWaterFile("20", "0.2"));
  output.messages.clear();
  EXPECT_EQ(Run({"status"}), 0);
  EXPECT_EQ(output.messages.rfind("Spielordner: ", 0), 0u) << output.messages;
  EXPECT_TRUE(elevation.started.empty());
}

TEST_F(ScriptCommandsTest, WithoutPathIniTheRecordedGameIsTakenAndNamed) {
  fs::remove("path.ini");
  const std::string root = testing::AbsoluteScratchRoot(testing::Utf8(scratch.Path()));
  const std::string game = root + "\\Rockstar Games\\GTA San Andreas";
  fs::create_directories(testing::PathOnDisk(game + "\\data"));
  registry.Set(RegistryRoot::kLocalMachine,
               "SOFTWARE\\WOW6432Node\\Rockstar Games\\GTA San Andreas\\Installation", "ExePath",
               "\"" + game + "\\gta_sa.exe\"");
  EXPECT_EQ(Run({"set", "1", "0.5"}), 0) << output.failures;
  EXPECT_NE(output.messages.find("\n  " + game + "\n"), std::string::npos) << output.messages;
  EXPECT_EQ(ReadBytes(testing::PathOnDisk(game + "\\data\\water.dat")), ExpectedWaterFile("1", "0.5"));
  EXPECT_FALSE(fs::exists("path.ini"));
}

TEST_F(ScriptCommandsTest, WithoutPathIniAndWithoutARecordNothingIsWritten) {
  fs::remove("path.ini");
  EXPECT_EQ(Run({"rebuild"}), 4);
  EXPECT_EQ(output.messages, "");
  EXPECT_NE(output.failures.find("--spielordner"), std::string::npos) << output.failures;
  EXPECT_FALSE(fs::exists(WaterFile()));
}

// Without path.ini: the CD installer and the Rockstar Games Launcher record
// two game folders below the scratch root.
class ScriptCommandsTwoRecordsTest : public ScriptCommandsTest {
 protected:
  void Record(const std::string& cdFolder, const std::string& launcherFolder) {
    fs::remove("path.ini");
    for (const std::string& folder : {cdFolder, launcherFolder}) {
      fs::create_directories(testing::PathOnDisk(folder + "\\data"));
    }
    registry.Set(RegistryRoot::kLocalMachine,
                 "SOFTWARE\\WOW6432Node\\Rockstar Games\\GTA San Andreas\\Installation",
                 "ExePath", "\"" + cdFolder + "\\gta_sa.exe\"");
    registry.Set(RegistryRoot::kLocalMachine,
                 "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
                 "{D417C96A-FCC7-4590-A1BB-FAF73F5BC98E}",
                 "InstallLocation", "\"" + launcherFolder + "\\\"");
  }

  bool WroteIn(const std::string& folder) const {
    return fs::exists(testing::PathOnDisk(folder + "\\data\\water.dat")) ||
           fs::exists(testing::PathOnDisk(folder + "\\data\\water1.dat"));
  }

  const std::string root = testing::AbsoluteScratchRoot(testing::Utf8(scratch.Path()));
};

TEST_F(ScriptCommandsTwoRecordsTest, TwoGameFoldersAreListedAndNoCommandWrites) {
  const std::string cd = root + "\\CD", launcher = root + "\\Launcher";
  Record(cd, launcher);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"set", "20", "0.2"}, {"rebuild"}, {"status"}}) {
    output = {};
    EXPECT_EQ(Run(arguments), 4) << arguments.front() << output.messages;
    EXPECT_EQ(output.messages, "") << arguments.front();
    const std::string& told = output.failures;
    EXPECT_NE(told.find("2 Spielordner:\n  " + cd + "\n  " + launcher + "\n"), std::string::npos)
        << told;
    EXPECT_NE(told.find("--spielordner"), std::string::npos) << told;
    EXPECT_NE(told.find("Tidora hat nichts geschrieben."), std::string::npos) << told;
  }
  EXPECT_FALSE(WroteIn(cd));
  EXPECT_FALSE(WroteIn(launcher));
  EXPECT_FALSE(fs::exists("path.ini"));
  EXPECT_FALSE(fs::exists("rebuild.dat"));
}

TEST_F(ScriptCommandsTwoRecordsTest, OneGameFolderThroughTwoRecordsIsTakenAndNamedOnce) {
  const std::string game = root + "\\Spiel";
  Record(game, game);
  EXPECT_EQ(Run({"set", "20", "0.2"}), 0) << output.failures;
  EXPECT_EQ(output.messages.find("\n  " + game + "\n"),
            output.messages.rfind("\n  " + game + "\n"));
  EXPECT_NE(output.messages.find("\n  " + game + "\n"), std::string::npos) << output.messages;
  EXPECT_EQ(ReadBytes(testing::PathOnDisk(game + "\\data\\water.dat")),
            ExpectedWaterFile("20", "0.2"));
  EXPECT_FALSE(fs::exists("path.ini"));
}

TEST_F(ScriptCommandsTest, AWrongCommandLineAsksNothing) {
  EXPECT_EQ(Run({"set", "1"}), 2);
  EXPECT_EQ(Run({"wasser"}), 2);
  EXPECT_EQ(output.messages, "");
  EXPECT_FALSE(fs::exists(WaterFile()));
  EXPECT_TRUE(elevation.started.empty());
}

}  // namespace
}  // namespace tidora
