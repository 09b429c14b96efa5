#include "app/StatusReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/NamedCases.h"

namespace tidora {

void PrintTo(const PartsToRead& parts, std::ostream* out) {
  *out << "{" << (parts.gameFolder ? " path.ini" : "") << (parts.waterFiles ? " water files" : "")
       << (parts.modLoader ? " Mod Loader" : "") << (parts.runningGame ? " running game" : "")
       << " }";
}

namespace {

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

}  // namespace
}  // namespace tidora
