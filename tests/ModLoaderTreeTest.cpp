#include "gamefolder/ModLoaderTree.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/NamedCases.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

using Searched = ModLoaderTree::Searched;
constexpr Searched kAlone = Searched::kAlone;
constexpr Searched kWhole = Searched::kWhole;

enum class Do { kMakeFolder, kWrite, kRemove, kRename };

// One change on disk, below the game folder, with slashes.
struct Step {
  Do what;
  std::string path;
  std::string to = {};
};

// What happened between two notices and what the notice named.
struct Notice {
  std::vector<Step> steps;
  std::vector<std::string> named;  // as a watch names them, with backslashes
  Searched searched;
};

struct TreeCase : testing::NamedCase {
  std::vector<std::string> files;  // before the first search
  std::vector<Notice> notices;
  std::vector<std::string> found;  // after the last notice
  std::size_t mostEntries = kMostModLoaderEntries;
  bool complete = true;
};

void Apply(const fs::path& game, const Step& step) {
  const fs::path path = game / testing::PathFromUtf8(step.path);
  switch (step.what) {
    case Do::kMakeFolder:
      fs::create_directories(path);
      break;
    case Do::kWrite:
      fs::create_directories(path.parent_path());
      testing::WriteBytes(path, "processed\r\n");
      break;
    case Do::kRemove:
      fs::remove_all(path);
      break;
    case Do::kRename:
      fs::create_directories((game / testing::PathFromUtf8(step.to)).parent_path());
      fs::rename(path, game / testing::PathFromUtf8(step.to));
      break;
  }
}

class ModLoaderTreeTest : public ::testing::TestWithParam<TreeCase> {};

// After each notice the tree holds what a whole search of the same tree
// finds now, and it searched whole only where it had to.
TEST_P(ModLoaderTreeTest, HoldsWhatAWholeSearchFinds) {
  const TreeCase& c = GetParam();
  testing::ScratchFolder scratch;
  const fs::path game = scratch.Path() / "game";
  fs::create_directories(game / "data");
  for (const std::string& file : c.files) Apply(game, {Do::kWrite, file});
  const std::string gameFolder = testing::Utf8(fs::path(game).make_preferred());
  ModLoaderTree tree(gameFolder, c.mostEntries);
  for (std::size_t at = 0; at < c.notices.size(); ++at) {
    const Notice& notice = c.notices[at];
    for (const Step& step : notice.steps) Apply(game, step);
    EXPECT_EQ(tree.Named(notice.named), notice.searched) << "notice " << at;
    const ModLoaderSearch whole = ModLoaderWaterFiles(gameFolder, c.mostEntries);
    const ModLoaderSearch found = tree.Found();
    EXPECT_EQ(found.waterFiles, whole.waterFiles) << "notice " << at;
    EXPECT_EQ(found.entriesSearched, whole.entriesSearched) << "notice " << at;
    EXPECT_EQ(found.complete, whole.complete) << "notice " << at;
  }
  EXPECT_EQ(tree.Found().waterFiles, c.found);
  EXPECT_EQ(tree.Found().complete, c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ModLoaderTreeTest,
    ::testing::Values(
        TreeCase{"AWaterDatWrittenInAKnownFolder",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/a/water.dat"}}, {"modloader\\a\\water.dat"}, kAlone}},
                 {"modloader\\a\\water.dat"}},
        TreeCase{"AWaterDatInAnyCaseRemoved",
                 {"modloader/a/WATER.DAT", "modloader/b/water.dat"},
                 {{{{Do::kRemove, "modloader/a/WATER.DAT"}}, {"modloader\\a\\WATER.DAT"}, kAlone}},
                 {"modloader\\b\\water.dat"}},
        // Mod Loader takes water.dat alone for the game's water.
        TreeCase{"AWater1DatIsNoneOfMods",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/a/water1.dat"}}, {"modloader\\a\\water1.dat"}, kAlone}},
                 {}},
        TreeCase{"AFileRenamedToWaterDat",
                 {"modloader/a/water.txt"},
                 {{{{Do::kRename, "modloader/a/water.txt", "modloader/a/Water.dat"}},
                   {"modloader\\a\\water.txt", "modloader\\a\\Water.dat"},
                   kAlone}},
                 {"modloader\\a\\Water.dat"}},
        TreeCase{"AWaterDatMovedToAnotherMod",
                 {"modloader/a/water.dat", "modloader/b/x.txt"},
                 {{{{Do::kRename, "modloader/a/water.dat", "modloader/b/water.dat"}},
                   {"modloader\\a\\water.dat", "modloader\\b\\water.dat"},
                   kAlone}},
                 {"modloader\\b\\water.dat"}},
        // A folder's files may come before its watch: only the folder is named.
        TreeCase{"AFolderMadeWithAWaterDatDeepDown",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/Neu/data/tief/water.dat"}}, {"modloader\\Neu"}, kAlone}},
                 {"modloader\\Neu\\data\\tief\\water.dat"}},
        TreeCase{"AFileNamedBeforeTheFolderItLiesIn",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/Neu/water.dat"}},
                   {"modloader\\Neu\\water.dat", "modloader\\Neu"},
                   kAlone}},
                 {"modloader\\Neu\\water.dat"}},
        TreeCase{"AFolderRemovedWithAllBelowIt",
                 {"modloader/a/b/water.dat", "modloader/a/water.dat", "modloader/c/water.dat"},
                 {{{{Do::kRemove, "modloader/a"}},
                   {"modloader\\a\\b\\water.dat", "modloader\\a\\b", "modloader\\a\\water.dat",
                    "modloader\\a"},
                   kAlone}},
                 {"modloader\\c\\water.dat"}},
        TreeCase{"AFolderRemovedNamedAlone",
                 {"modloader/a/b/water.dat", "modloader/c/water.dat"},
                 {{{{Do::kRemove, "modloader/a"}}, {"modloader\\a"}, kAlone}},
                 {"modloader\\c\\water.dat"}},
        TreeCase{"AFolderRenamedIn",
                 {"modloader/c/x.txt", "elsewhere/Wasser/data/water.dat"},
                 {{{{Do::kRename, "elsewhere/Wasser", "modloader/Wasser"}},
                   {"modloader\\Wasser"},
                   kAlone}},
                 {"modloader\\Wasser\\data\\water.dat"}},
        TreeCase{"AFolderRenamedAway",
                 {"modloader/Wasser/data/water.dat", "modloader/c/water.dat"},
                 {{{{Do::kRename, "modloader/Wasser", "elsewhere/Wasser"}},
                   {"modloader\\Wasser"},
                   kAlone}},
                 {"modloader\\c\\water.dat"}},
        TreeCase{"AFolderMovedIntoAnother",
                 {"modloader/a/water.dat", "modloader/b/x.txt"},
                 {{{{Do::kRename, "modloader/a", "modloader/b/a"}},
                   {"modloader\\a", "modloader\\b\\a"},
                   kAlone}},
                 {"modloader\\b\\a\\water.dat"}},
        // By way of another name: Wine renames no folder in case only.
        TreeCase{"AFolderRenamedInCaseOnly",
                 {"modloader/Mod/water.dat"},
                 {{{{Do::kRename, "modloader/Mod", "modloader/tmp"},
                    {Do::kRename, "modloader/tmp", "modloader/MOD"}},
                   {"modloader\\Mod", "modloader\\tmp", "modloader\\tmp", "modloader\\MOD"},
                   kAlone}},
                 {"modloader\\MOD\\water.dat"}},
        // Removed and made again between two notices: the same name, another tree.
        TreeCase{"AFolderMadeAgainUnderItsName",
                 {"modloader/a/water.dat", "modloader/a/b/water.dat"},
                 {{{{Do::kRemove, "modloader/a"}, {Do::kWrite, "modloader/a/x.txt"}},
                   {"modloader\\a", "modloader\\a"},
                   kAlone}},
                 {}},
        TreeCase{"AFolderRenamedAndAWaterDatWrittenIntoIt",
                 {"modloader/a/x.txt"},
                 {{{{Do::kRename, "modloader/a", "modloader/b"}, {Do::kWrite, "modloader/b/water.dat"}},
                   {"modloader\\a", "modloader\\b", "modloader\\b\\water.dat"},
                   kAlone}},
                 {"modloader\\b\\water.dat"}},
        TreeCase{"AFolderNamedWaterDat",
                 {"modloader/a/x.txt"},
                 {{{{Do::kMakeFolder, "modloader/a/water.dat"}}, {"modloader\\a\\water.dat"}, kAlone}},
                 {}},
        TreeCase{"AFileWhereAFolderWas",
                 {"modloader/a/water.dat/water.dat"},
                 {{{{Do::kRemove, "modloader/a/water.dat"}, {Do::kWrite, "modloader/a/water.dat"}},
                   {"modloader\\a\\water.dat", "modloader\\a\\water.dat"},
                   kAlone}},
                 {"modloader\\a\\water.dat"}},
        TreeCase{"AddedThenRemovedAgain",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/Neu/water.dat"}}, {"modloader\\Neu"}, kAlone},
                  {{{Do::kRemove, "modloader/Neu"}},
                   {"modloader\\Neu\\water.dat", "modloader\\Neu"},
                   kAlone}},
                 {}},
        TreeCase{"FortyFoldersDown",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite,
                     "modloader/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/19/20/21/22/23/24/"
                     "25/26/27/28/29/30/31/32/33/34/35/36/37/38/39/40/water.dat"}},
                   {"modloader\\1"},
                   kAlone},
                  {{{Do::kRemove, "modloader/1/2/3"}}, {"modloader\\1\\2\\3"}, kAlone}},
                 {}},
        TreeCase{"NamesBesideModLoader",
                 {"modloader/a/water.dat"},
                 {{{{Do::kWrite, "mods/water.dat"}, {Do::kWrite, "data/water.dat"}},
                   {"mods\\water.dat", "data\\water.dat"},
                   kAlone}},
                 {"modloader\\a\\water.dat"}},
        TreeCase{"TheModLoaderFolderMade",
                 {"data/water.dat"},
                 {{{{Do::kWrite, "modloader/a/water.dat"}}, {"modloader"}, kWhole}},
                 {"modloader\\a\\water.dat"}},
        TreeCase{"TheModLoaderFolderRemoved",
                 {"modloader/a/water.dat"},
                 {{{{Do::kRemove, "modloader"}}, {"modloader\\a\\water.dat", "modloader\\a", "modloader"},
                   kWhole}},
                 {}},
        // Below a folder the search never reached the names are another's.
        TreeCase{"BelowAFolderWrittenInAnotherCase",
                 {"modloader/Mod/x.txt"},
                 {{{{Do::kWrite, "modloader/Mod/water.dat"}}, {"modloader\\MOD\\water.dat"}, kWhole}},
                 {"modloader\\Mod\\water.dat"}},
        TreeCase{"APathNotUnderstood",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/a/water.dat"}}, {"modloader\\\\a\\water.dat"}, kWhole},
                  {{{Do::kRemove, "modloader/a/water.dat"}}, {"modloader\\a\\..\\a"}, kWhole}},
                 {}},
        // Found in any case, as the game finds it; notices carry its name as listed.
        TreeCase{"ModLoaderWrittenOtherwise",
                 {"ModLoader/a/x.txt"},
                 {{{{Do::kWrite, "ModLoader/a/water.dat"}}, {"ModLoader\\a\\water.dat"}, kAlone}},
                 {"modloader\\a\\water.dat"}},
        // Five entries at most: modloader\ holds water.dat, a and then b,
        // whose entries are past the bound; its own come first.
        TreeCase{"AFolderThatPassesTheBound",
                 {"modloader/water.dat", "modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/b/1"}, {Do::kWrite, "modloader/b/2"}, {Do::kWrite, "modloader/b/3"}},
                   {"modloader\\b"},
                   kWhole},
                  {{{Do::kRemove, "modloader/b/3"}}, {"modloader\\b\\3"}, kWhole}},
                 {"modloader\\water.dat"},
                 5,
                 false},
        TreeCase{"BackWithinTheBound",
                 {"modloader/water.dat", "modloader/a/x.txt", "modloader/b/1", "modloader/b/2",
                  "modloader/b/3"},
                 {{{{Do::kRemove, "modloader/b"}}, {"modloader\\b"}, kWhole},
                  {{{Do::kWrite, "modloader/a/water.dat"}}, {"modloader\\a\\water.dat"}, kAlone}},
                 {"modloader\\a\\water.dat", "modloader\\water.dat"},
                 5},
        TreeCase{"ExactlyAtTheBound",
                 {"modloader/a/x.txt"},
                 {{{{Do::kWrite, "modloader/a/water.dat"}, {Do::kWrite, "modloader/b/y.txt"}},
                   {"modloader\\a\\water.dat", "modloader\\b"},
                   kAlone}},
                 {"modloader\\a\\water.dat"},
                 5},
        TreeCase{"AFileThatPassesTheBound",
                 {"modloader/a/x.txt", "modloader/a/y.txt", "modloader/a/z.txt"},
                 {{{{Do::kWrite, "modloader/water.dat"}, {Do::kWrite, "modloader/w.txt"}},
                   {"modloader\\water.dat", "modloader\\w.txt"},
                   kWhole}},
                 {"modloader\\water.dat"},
                 5,
                 false}),
    testing::kCaseName);

#ifndef _WIN32
// A link is counted and never followed, also when it comes later.
TEST(ModLoaderTreeLinkTest, ALinkMadeLaterIsNotFollowed) {
  testing::ScratchFolder scratch;
  const fs::path game = scratch.Path() / "game";
  fs::create_directories(game / "modloader" / "echt");
  fs::create_directories(game / "elsewhere");
  testing::WriteBytes(game / "elsewhere" / "water.dat", "");
  const std::string gameFolder = testing::Utf8(game);
  ModLoaderTree tree(gameFolder);
  fs::create_directory_symlink(game / "elsewhere", game / "modloader" / "echt" / "link");
  fs::create_symlink(game / "elsewhere" / "water.dat", game / "modloader" / "echt" / "water.dat");
  EXPECT_EQ(tree.Named({"modloader\\echt\\link", "modloader\\echt\\water.dat"}),
            Searched::kAlone);
  const ModLoaderSearch whole = ModLoaderWaterFiles(gameFolder);
  EXPECT_EQ(tree.Found().waterFiles, whole.waterFiles);
  EXPECT_EQ(tree.Found().entriesSearched, whole.entriesSearched);
  EXPECT_TRUE(tree.Found().waterFiles.empty());
  EXPECT_EQ(tree.Found().entriesSearched, 3u);
}
#endif

}  // namespace
}  // namespace tidora
