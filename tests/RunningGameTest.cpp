#include "gamefolder/RunningGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/system/RunningPrograms.h"
#include "support/NamedCases.h"
#include "support/Processes.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class RunningGameTest : public ::testing::Test {
 protected:
  RunningGameTest() { fs::create_directories(game); }

  std::string Game() const { return testing::Utf8(fs::path(game).make_preferred()); }

  testing::ScratchFolder scratch;
  fs::path game = scratch.Path() / "game";
};

TEST_F(RunningGameTest, AProgramRunningFromTheGameFolderIsTheGame) {
  EXPECT_EQ(ProgramsRunningFrom(Game()), Names{});
  testing::StandInGame running(game);
  EXPECT_EQ(ProgramsRunningFrom(Game()), Names{"gta_sa.exe"});
  running.End();
  EXPECT_EQ(ProgramsRunningFrom(Game()), Names{});
}

TEST_F(RunningGameTest, TheFolderMayBeWrittenWithAClosingSeparatorOrAnotherCase) {
  testing::StandInGame running(game);
  EXPECT_EQ(ProgramsRunningFrom(Game() + static_cast<char>(fs::path::preferred_separator)),
            Names{"gta_sa.exe"});
  // Windows takes names without regard to case.
  std::string otherCase = Game();
  otherCase.back() = 'E';  // ".../gamE"
  EXPECT_EQ(ProgramsRunningFrom(otherCase), Names{"gta_sa.exe"});
}

// Another program of the folder is no game: it is not even opened.
TEST_F(RunningGameTest, EachGameProgramOfTheFolderIsNamedOnceAndSorted) {
  testing::StandInGame samp(game, "samp.exe");
  testing::StandInGame first(game, "gta_sa.exe");
  testing::StandInGame second(game, "gta_sa.exe");
  testing::StandInGame steam(game, "gta-sa.exe");
  testing::StandInGame launcher(game, "Launcher.exe");
  EXPECT_EQ(ProgramsRunningFrom(Game()), (Names{"gta-sa.exe", "gta_sa.exe"}));
}

// Many of the game's name from a folder of the same last name are each
// asked for their file, a few at once; the one in the game folder among
// them still counts, and none of the others does.
TEST_F(RunningGameTest, TheGameAmongManyOfItsNameFromElsewhere) {
  const fs::path elsewhere = scratch.Path() / "anderswo" / "game";
  fs::create_directories(elsewhere);
  std::vector<std::unique_ptr<testing::StandInGame>> others;
  for (int n = 0; n < 20; ++n) others.push_back(std::make_unique<testing::StandInGame>(elsewhere));
  EXPECT_EQ(ProgramsRunningFrom(Game()), Names{});
  testing::StandInGame running(game);
  EXPECT_EQ(ProgramsRunningFrom(Game()), Names{"gta_sa.exe"});
}

// One memory across looks, as the window's looks and a click's share it:
// a game that ended is gone at the next look, and a process that may have
// taken its id, from another folder, is asked anew.
TEST_F(RunningGameTest, LooksThatRememberSeeWhatStartedAndEndedSince) {
  const fs::path elsewhere = scratch.Path() / "anderswo" / "game";
  fs::create_directories(elsewhere);
  KnownProgramFiles known;
  std::optional<testing::StandInGame> running(std::in_place, game);
  EXPECT_EQ(ProgramsRunningFrom(Game(), &known), Names{"gta_sa.exe"});
  running->End();
  running.reset();
  EXPECT_EQ(ProgramsRunningFrom(Game(), &known), Names{});
  std::vector<std::unique_ptr<testing::StandInGame>> others;
  for (int n = 0; n < 8; ++n) others.push_back(std::make_unique<testing::StandInGame>(elsewhere));
  EXPECT_EQ(ProgramsRunningFrom(Game(), &known), Names{});
  EXPECT_EQ(ProgramsRunningFrom(Game(), &known), Names{});
  running.emplace(game);
  EXPECT_EQ(ProgramsRunningFrom(Game(), &known), Names{"gta_sa.exe"});
}

struct KnownFilesCase : testing::NamedCase {
  // What each earlier look was told: a process, and its program file.
  std::vector<std::vector<std::pair<RunningProcess, std::string>>> looks;
  RunningProcess asked;
  std::string recalled;
};

class KnownProgramFilesTest : public ::testing::TestWithParam<KnownFilesCase> {};

TEST_P(KnownProgramFilesTest, RecallsAFileOnlyForTheSameIdAndStart) {
  KnownProgramFiles known;
  for (const auto& look : GetParam().looks) {
    std::vector<RunningProcess> processes;
    std::vector<std::string> files;
    for (const auto& [process, file] : look) {
      processes.push_back(process);
      files.push_back(file);
    }
    known.Remember(processes, files);
  }
  const RunningProcess other{99, "gta_sa.exe", 5};
  EXPECT_EQ(known.Recall({other, GetParam().asked, other}),
            (Names{"", GetParam().recalled, ""}));
}

const RunningProcess kGame{7, "gta_sa.exe", 1000};
const char* const kGameFile = "C:\\Spiele\\GTA\\gta_sa.exe";

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownProgramFilesTest,
    ::testing::Values(
        KnownFilesCase{"TheSameProcess", {{{kGame, kGameFile}}}, kGame, kGameFile},
        KnownFilesCase{"ItsIdTakenByALaterProcess",
                       {{{kGame, kGameFile}}}, {7, "gta_sa.exe", 2000}, ""},
        KnownFilesCase{"AnotherIdOfTheSameStart", {{{kGame, kGameFile}}}, {8, "gta_sa.exe", 1000},
                       ""},
        KnownFilesCase{"NoStartListed",
                       {{{{7, "gta_sa.exe", 0}, kGameFile}}}, {7, "gta_sa.exe", 0}, ""},
        KnownFilesCase{"TheSystemNamedNoFile", {{{kGame, ""}}}, kGame, ""},
        KnownFilesCase{"GoneAtTheLastLook",
                       {{{kGame, kGameFile}}, {{{8, "gta_sa.exe", 1000}, "C:\\x\\gta_sa.exe"}}},
                       kGame, ""},
        KnownFilesCase{"StillThereAtTheLastLook",
                       {{{kGame, kGameFile}}, {{{8, "gta_sa.exe", 1}, "C:\\x\\gta_sa.exe"},
                                               {kGame, kGameFile}}},
                       kGame, kGameFile},
        KnownFilesCase{"NeverLooked", {}, kGame, ""}),
    testing::kCaseName);

struct ProgramNameCase : testing::NamedCase {
  const char* program;
  bool mayBe;
};

class ProgramNameTest : public ::testing::TestWithParam<ProgramNameCase> {};

TEST_P(ProgramNameTest, OnlyTheGamesNamesInAnyCaseAndTheirShortNames) {
  EXPECT_EQ(MayBeTheGamesProgram(GetParam().program), GetParam().mayBe);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramNameTest,
    ::testing::Values(ProgramNameCase{"CdEdition", "gta_sa.exe", true},
                      ProgramNameCase{"SteamEdition", "gta-sa.exe", true},
                      ProgramNameCase{"UpperCase", "GTA_SA.EXE", true},
                      ProgramNameCase{"ShortName", "GTA_SA~1.EXE", true},
                      ProgramNameCase{"ShortNameOfTheSteamEdition", "gta-sa~12.exe", true},
                      ProgramNameCase{"ShortNameOfAnother", "GTASAN~1.EXE", false},
                      ProgramNameCase{"ShortNameWithoutNumber", "GTA_SA~.EXE", false},
                      ProgramNameCase{"ShortNameOfAnotherKind", "GTA_SA~1.DLL", false},
                      ProgramNameCase{"Samp", "samp.exe", false},
                      ProgramNameCase{"LongerName", "gta_sa_compact.exe", false},
                      ProgramNameCase{"WithoutExtension", "gta_sa", false},
                      ProgramNameCase{"Empty", "", false}),
    testing::kCaseName);

TEST_F(RunningGameTest, AProgramInASubfolderOrBesideTheGameFolderIsNot) {
  fs::create_directories(game / "modloader");
  fs::create_directories(scratch.Path() / "game2");
  testing::StandInGame inSubfolder(game / "modloader");
  testing::StandInGame beside(scratch.Path() / "game2");
  EXPECT_EQ(ProgramsRunningFrom(Game()), Names{});
}

// The way to the folder spelled otherwise, as a link gives it: asked of the
// system when the folders' own names match.
TEST_F(RunningGameTest, TheGameFolderReachedThroughALink) {
  fs::create_directories(scratch.Path() / "library");
  std::error_code notLinked;
  fs::create_directory_symlink(game, scratch.Path() / "library" / "game", notLinked);
  if (notLinked) GTEST_SKIP() << "this system makes no folder link here: " << notLinked.message();
  testing::StandInGame running(game);
  EXPECT_EQ(ProgramsRunningFrom(testing::Utf8(scratch.Path() / "library" / "game")),
            Names{"gta_sa.exe"});
}

// Tidora itself may lie in the game folder; it is not the game, and neither
// is another Tidora from the same file.
TEST_F(RunningGameTest, ThisProgramDoesNotCountWhereverItLies) {
  const std::string self = ThisProgramFile();
  const auto separator = self.rfind('\\');
  ASSERT_NE(separator, std::string::npos) << self;
  const Names running = ProgramsRunningFrom(self.substr(0, separator));
  EXPECT_EQ(std::count(running.begin(), running.end(), self.substr(separator + 1)), 0)
      << ::testing::PrintToString(running);
}

TEST(RunningProgramsTest, NamesThisProgramsFileAmongTheRunningOnes) {
  const std::string self = ThisProgramFile();
  std::string expected = testing::Utf8(testing::ThisProgramPath());
  std::replace(expected.begin(), expected.end(), '/', '\\');
  EXPECT_EQ(self, expected);
  std::vector<std::string> running;
  std::string listedName;
  for (const RunningProcess& process : RunningProcesses()) {
    running.push_back(ProgramFileOfProcess(process.id));
    // Wine lists some processes without a name; the name is checked where given.
    if (running.back() == self && !process.name.empty()) listedName = process.name;
  }
  EXPECT_NE(std::find(running.begin(), running.end(), self), running.end());
  // The list names each program by its file's last name, without opening it.
  EXPECT_EQ(listedName, self.substr(self.rfind('\\') + 1));
}

}  // namespace
}  // namespace tidora

namespace tidora {
namespace {

// Under Wine or Proton the game's process is Wine's loader, whose command
// line names the program.
TEST(GameProgramOnCommandLineTest, NamesTheGameOnWinesDriveZOrAsAPosixPath) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> program;
  };
  const std::vector<Case> cases = {
      {{"Z:\\home\\deck\\GTA\\gta_sa.exe"}, "\\home\\deck\\GTA\\gta_sa.exe"},
      {{"z:/home/deck/GTA/GTA-SA.EXE", "-windowed"}, "\\home\\deck\\GTA\\GTA-SA.EXE"},
      {{"/usr/bin/python3", "proton", "waitforexitandrun", "/home/deck/GTA/gta-sa.exe"},
       "\\home\\deck\\GTA\\gta-sa.exe"},
      {{"C:\\Program Files\\GTA\\gta_sa.exe"}, std::nullopt},  // inside the prefix: unknown
      {{"\\\\server\\share\\gta_sa.exe"}, std::nullopt},
      {{"Z:\\home\\deck\\GTA\\samp.exe"}, std::nullopt},
      {{"gta_sa.exe"}, std::nullopt},
      {{"Z:\\home\\gta_sa.exe.bak"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameProgramOnCommandLine(c.arguments), c.program)
        << (c.arguments.empty() ? "" : c.arguments.back());
  }
}

}  // namespace
}  // namespace tidora
