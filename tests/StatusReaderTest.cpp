#include "app/StatusReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/GameFolder.h"
#include "support/NamedCases.h"

namespace tidora {

void PrintTo(const PartsToRead& parts, std::ostream* out) {
  *out << "{" << (parts.gameFolder ? " path.ini" : "") << (parts.waterFiles ? " water files" : "")
       << (parts.modLoader ? " Mod Loader" : "") << (parts.runningGame ? " running game" : "")
       << " }";
}

namespace {

namespace fs = std::filesystem;

constexpr PartsToRead kNothing{};
constexpr PartsToRead kWaterFiles{.waterFiles = true};
constexpr PartsToRead kModLoader{.modLoader = true};
constexpr PartsToRead kPathIni{.gameFolder = true};

struct NoticeCase : testing::NamedCase {
  std::vector<FolderChange> changes;
  bool overflowed;
  bool gone;
  PartsToRead parts;
  bool driveLeaving = false;
};

constexpr auto kNamed = EntryChange::kNamed;
constexpr auto kModified = EntryChange::kModified;

class GameFolderNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(GameFolderNoticeTest, ReadsAgainOnlyWhatTheChangeConcerns) {
  const NoticeCase& c = GetParam();
  EXPECT_EQ(AfterGameFolderNotice({c.changes, c.overflowed, c.gone, c.driveLeaving}), c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GameFolderNoticeTest,
    ::testing::Values(
        NoticeCase{"WaterDatWritten", {{kModified, "data\\water.dat"}}, false, false, kWaterFiles},
        NoticeCase{"Water1DatMovedInAnyCase", {{kNamed, "DATA\\Water1.DAT"}}, false, false,
                   kWaterFiles},
        NoticeCase{"TheDataFolderRenamed", {{kNamed, "data"}}, false, false, kWaterFiles},
        NoticeCase{"ATemporaryBesideTheWaterFiles", {{kNamed, "data\\water.dat.tmp"}}, false,
                   false, kNothing},
        NoticeCase{"AFileDeeperInData", {{kModified, "data\\maps\\water.dat"}}, false, false,
                   kNothing},
        NoticeCase{"ModLoaderMadeLater", {{kNamed, "modloader"}}, false, false, kModLoader},
        NoticeCase{"AModFolderAdded", {{kNamed, "modloader\\Wasser"}}, false, false, kModLoader},
        NoticeCase{"AWaterDatRemovedDeepInModLoader", {{kNamed, "ModLoader\\a\\b\\water.dat"}},
                   false, false, kModLoader},
        // Mod Loader writes its log while the game runs; the bytes of a
        // water.dat there do not change which files the game reads.
        NoticeCase{"ModLoadersLogGrows", {{kModified, "modloader\\modloader.log"}}, false, false,
                   kNothing},
        NoticeCase{"AWaterDatInModLoaderRewritten", {{kModified, "modloader\\w\\water.dat"}},
                   false, false, kNothing},
        NoticeCase{"TheGamesOwnFiles", {{kModified, "gta_sa.exe"}, {kNamed, "audio\\x"}}, false,
                   false, kNothing},
        NoticeCase{"ANameThatOnlyStartsLikeData", {{kModified, "database\\water.dat"}}, false,
                   false, kNothing},
        NoticeCase{"SeveralAtOnce",
                   {{kModified, "data\\water.dat"}, {kNamed, "modloader\\x"}},
                   false,
                   false,
                   {.waterFiles = true, .modLoader = true}},
        // What a set of Tidora's own leaves in the game folder's notices.
        NoticeCase{"TidorasOwnSet",
                   {{kNamed, "tidora.lock"},
                    {kModified, "tidora.lock"},
                    {kNamed, "data\\water.dat.tidora-2044-0.tmp"},
                    {kModified, "data\\water.dat.tidora-2044-0.tmp"},
                    {kNamed, "data\\water.dat.tidora-2044-0.tmp"},
                    {kNamed, "data\\water.dat"}},
                   false,
                   false,
                   kWaterFiles},
        NoticeCase{"TheSystemLostCount", {}, true, false, kEveryPart},
        NoticeCase{"TheFolderWent", {}, false, true, kEveryPart},
        // Anything opened there now would make the removal fail.
        NoticeCase{"ItsDriveIsBeingRemoved", {}, false, true, kNothing, true}),
    testing::kCaseName);

class WorkingFolderNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(WorkingFolderNoticeTest, ReadsAgainOnlyWhatTheChangeConcerns) {
  const NoticeCase& c = GetParam();
  EXPECT_EQ(AfterWorkingFolderNotice({c.changes, c.overflowed, c.gone, c.driveLeaving}), c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorkingFolderNoticeTest,
    ::testing::Values(
        NoticeCase{"PathIniWritten", {{kModified, "path.ini"}}, false, false, kPathIni},
        NoticeCase{"PathIniReplacedInAnyCase", {{kNamed, "PATH.INI"}}, false, false, kPathIni},
        NoticeCase{"TheStockKept", {{kNamed, "rebuild.dat"}}, false, false, kWaterFiles},
        NoticeCase{"TheSecondStockRemoved", {{kNamed, "rebuild1.dat"}}, false, false,
                   kWaterFiles},
        NoticeCase{"AnotherFile", {{kModified, "tidora.exe"}}, false, false, kNothing},
        // The game folder may lie in the working folder, with its own watch.
        NoticeCase{"TheGameFolderBelow", {{kModified, "game\\data\\water.dat"}}, false, false,
                   kNothing},
        // A set's record of the Sicherungen, moved in from its temporary,
        // and the Sicherung copied beside it.
        NoticeCase{"TidorasOwnRecordOfSicherungen",
                   {{kNamed, "sicherungen.txt.tidora-2044-0.tmp"},
                    {kModified, "sicherungen.txt.tidora-2044-0.tmp"},
                    {kNamed, "sicherungen.txt.tidora-2044-0.tmp"},
                    {kNamed, "sicherungen.txt"},
                    {kNamed, "Sicherungen"}},
                   false,
                   false,
                   kNothing},
        NoticeCase{"TheSystemLostCount", {}, true, false, kEveryPart},
        NoticeCase{"TheFolderWent", {}, false, true, kEveryPart},
        // Anything opened there now would make the removal fail.
        NoticeCase{"ItsDriveIsBeingRemoved", {}, false, true, kNothing, true}),
    testing::kCaseName);

struct ActivationCase : testing::NamedCase {
  bool gameFolderWatched;
  bool workingFolderWatched;
  bool waterFileUnreadable;
  PartsToRead parts;
};

class ActivationTest : public ::testing::TestWithParam<ActivationCase> {};

TEST_P(ActivationTest, LooksAtTheRunningGameAndWhatNoWatchCovers) {
  const ActivationCase& c = GetParam();
  EXPECT_EQ(AtActivation(c.gameFolderWatched, c.workingFolderWatched, c.waterFileUnreadable), c.parts);
}

INSTANTIATE_TEST_SUITE_P(
    Watches, ActivationTest,
    ::testing::Values(
        ActivationCase{"BothWatched", true, true, false, {.runningGame = true}},
        // Another program letting go of a file changes nothing a watch sees.
        ActivationCase{"AWaterFileWasHeld",
                       true,
                       true,
                       true,
                       {.waterFiles = true, .runningGame = true}},
        ActivationCase{"TheGameFolderUnwatched", false, true, false, kEveryPart},
        ActivationCase{"TheWorkingFolderUnwatched",
                       true,
                       false,
                       false,
                       {.gameFolder = true, .waterFiles = true, .runningGame = true}},
        ActivationCase{"NeitherWatched", false, false, true, kEveryPart}),
    testing::kCaseName);

struct LookCase : testing::NamedCase {
  GameFolderState shown;
  std::optional<GameFolderState> now;
  bool letGo;
};

class ActivationLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(ActivationLookTest, LetsGoOfTheWatchWhereTheFolderIsNotWhatTheAreaShows) {
  const LookCase& c = GetParam();
  EXPECT_EQ(LetGoOfTheGameFolder(c.shown, c.now), c.letGo);
}

constexpr auto kFound = GameFolderState::kFound;
constexpr auto kMissing = GameFolderState::kMissing;
constexpr auto kNoData = GameFolderState::kNoDataFolder;

INSTANTIATE_TEST_SUITE_P(
    Looks, ActivationLookTest,
    ::testing::Values(LookCase{"StillThere", kFound, kFound, false},
                      LookCase{"TheDataFolderWent", kFound, kNoData, true},
                      LookCase{"TheFolderWent", kFound, kMissing, true},
                      LookCase{"TheFolderCameBack", kMissing, kFound, true},
                      LookCase{"StillGone", kMissing, kMissing, false},
                      // Wine's folder removed while watched, or still none.
                      LookCase{"StillWithoutData", kNoData, kNoData, true},
                      LookCase{"ADataFolderMade", kNoData, kFound, true},
                      LookCase{"TheSystemCannotSay", kFound, std::nullopt, false}),
    testing::kCaseName);

// Takes the reader's arrivals on this thread, as the window's thread does,
// until `done`; false when it never is.
bool TakeUntil(StatusReader& reader, const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < until) {
    reader.TakeArrivals();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class ModLoaderSearchKeptTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  fs::path Game() const { return DataFolder().parent_path(); }
  void MoveIn(const fs::path& waterFile, const std::string& bytes) const {
    const fs::path temporary = waterFile.string() + ".tidora-1-0.tmp";
    testing::WriteBytes(temporary, bytes);
    fs::rename(temporary, waterFile);
  }
};

// A click's box names the Mod Loader files of the last search while its
// watch tells of no change below modloader\; Tidora's own writes are none.
TEST_F(ModLoaderSearchKeptTest, TidorasOwnWritesKeepItAChangeBelowModLoaderDoesNot) {
  fs::create_directories(Game() / "modloader" / "Alt");
  testing::WriteBytes(Game() / "modloader" / "Alt" / "water.dat", "processed\r\n");
  testing::WriteBytes(WaterFile(), "processed\r\n");
  testing::WriteBytes(SecondWaterFile(), "processed\r\n");
  StatusReader reader(testing::Utf8(scratch.Path()), [] {});
  reader.ReadAll();
  ASSERT_TRUE(TakeUntil(reader, [&] { return !reader.Reading(); }));
  ASSERT_TRUE(reader.SoFar().gameFolder);
  const std::string folder = *reader.SoFar().gameFolder;
  const std::vector<std::string> before = {"modloader\\Alt\\water.dat"};
  ASSERT_TRUE(reader.UnchangedModLoaderSearch(folder));
  EXPECT_EQ(reader.UnchangedModLoaderSearch(folder)->waterFiles, before);

  // Wine watches a folder below the watched one once it has been listed.
  for (const auto& entry : fs::recursive_directory_iterator(Game())) (void)entry;
  // As a set writes: the lock file, then each water file moved in from its
  // temporary. One watch tells in order: once water1.dat is read as
  // Tidora's own, every notice before it has been taken.
  testing::WriteBytes(Game() / "tidora.lock", "");
  const std::string own = testing::ExpectedWaterFile("1", "0.2");
  MoveIn(WaterFile(), own);
  MoveIn(SecondWaterFile(), own);
  // A search started again would show as none after the arrivals that
  // started it.
  bool keptEachTime = true;
  ASSERT_TRUE(TakeUntil(reader, [&] {
    keptEachTime = keptEachTime && reader.UnchangedModLoaderSearch(folder).has_value();
    const auto& water = reader.SoFar().waterFiles;
    return !reader.Reading() && water && water->water1Dat.content == WaterContent::kOwn;
  })) << "reading " << reader.Reading() << ", water1.dat "
      << (reader.SoFar().waterFiles ? static_cast<int>(reader.SoFar().waterFiles->water1Dat.content)
                                    : -1);
  EXPECT_TRUE(keptEachTime);
  ASSERT_TRUE(reader.UnchangedModLoaderSearch(folder));
  EXPECT_EQ(reader.UnchangedModLoaderSearch(folder)->waterFiles, before);

  fs::create_directories(Game() / "modloader" / "Neu");
  testing::WriteBytes(Game() / "modloader" / "Neu" / "water.dat", "processed\r\n");
  const std::vector<std::string> after = {"modloader\\Alt\\water.dat", "modloader\\Neu\\water.dat"};
  EXPECT_TRUE(TakeUntil(reader, [&] {
    const auto search = reader.UnchangedModLoaderSearch(folder);
    return search && search->waterFiles == after;
  }));
}

}  // namespace
}  // namespace tidora
