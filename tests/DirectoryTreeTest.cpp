#include "gamefolder/DirectoryTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace tidora {
namespace {

TEST(DirectoryTreeTest, ShowsThePathDownFromTheRootThenSortedSubfolders) {
  const auto entries = DirectoryEntries("C:\\Spiele", {"gta", "Anno", "Zelda"});
  EXPECT_EQ(entries, (std::vector<DirectoryEntry>{{"C:\\", 0, true},
                                                  {"Spiele", 1, true},
                                                  {"Anno", 2, false},
                                                  {"gta", 2, false},
                                                  {"Zelda", 2, false}}));
  EXPECT_EQ(OpenedPath("C:\\Spiele", entries, 0), "C:\\");
  EXPECT_EQ(OpenedPath("C:\\Spiele", entries, 1), "C:\\Spiele");
  EXPECT_EQ(OpenedPath("C:\\Spiele", entries, 3), "C:\\Spiele\\gta");

  const auto root = DirectoryEntries("D:\\", {"GTA"});
  EXPECT_EQ(OpenedPath("D:\\", root, 1), "D:\\GTA");
}

}  // namespace
}  // namespace tidora
