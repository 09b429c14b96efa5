#include "gamefolder/ModLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/NamedCases.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

struct ModLoaderCase : testing::NamedCase {
  std::vector<std::string> files;    // below the game folder, with slashes
  std::vector<std::string> folders;  // below the game folder, with slashes
  std::vector<std::string> found;
};

class ModLoaderTest : public ::testing::TestWithParam<ModLoaderCase> {};

TEST_P(ModLoaderTest, FindsEveryWaterDatBelowModloaderInAnyCase) {
  testing::ScratchFolder scratch;
  const fs::path game = scratch.Path() / "game";
  fs::create_directories(game / "data");
  for (const std::string& folder : GetParam().folders) {
    fs::create_directories(game / testing::PathFromUtf8(folder));
  }
  for (const std::string& file : GetParam().files) {
    const fs::path path = game / testing::PathFromUtf8(file);
    fs::create_directories(path.parent_path());
    testing::WriteBytes(path, "processed\r\n");
  }
  EXPECT_EQ(ModLoaderWaterFiles(testing::Utf8(fs::path(game).make_preferred())), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ModLoaderTest,
    ::testing::Values(
        ModLoaderCase{"NoModLoader", {"data/water.dat"}, {}, {}},
        ModLoaderCase{"AnEmptyModLoader", {}, {"modloader"}, {}},
        ModLoaderCase{"OneDeepDown",
                      {"modloader/Schönes Wasser/data/WATER.DAT", "modloader/x/water.ide"},
                      {},
                      {"modloader\\Schönes Wasser\\data\\WATER.DAT"}},
        ModLoaderCase{"Several",
                      {"modloader/b/water.dat", "modloader/a/Water.dat", "modloader/water.dat"},
                      {},
                      {"modloader\\a\\Water.dat", "modloader\\b\\water.dat",
                       "modloader\\water.dat"}},
        ModLoaderCase{"AFolderNamedWaterDat", {}, {"modloader/water.dat"}, {}},
        ModLoaderCase{"NotBesideModLoader", {"mods/water.dat", "water.dat"}, {"modloader"}, {}}),
    testing::kCaseName);

#ifndef _WIN32
// A link back up would make the search go round for ever.
TEST(ModLoaderLinkTest, FollowsNoLink) {
  testing::ScratchFolder scratch;
  const fs::path game = scratch.Path() / "game";
  fs::create_directories(game / "modloader" / "echt");
  testing::WriteBytes(game / "modloader" / "echt" / "water.dat", "");
  fs::create_directory_symlink(game, game / "modloader" / "rundherum");
  EXPECT_EQ(ModLoaderWaterFiles(testing::Utf8(game)),
            std::vector<std::string>{"modloader\\echt\\water.dat"});
}
#endif

}  // namespace
}  // namespace tidora
