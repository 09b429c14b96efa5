#include "gamefolder/FolderBrowser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/Failure.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

TEST(FolderBrowserTest, OpensSubfoldersAndKeepsItsStateWhenAFolderFails) {
  testing::ScratchFolder scratch;
  std::filesystem::create_directories("Spiele/GTA San Andreas");
  std::filesystem::create_directories("Spiele/.versteckt");
  // The native build stands in for Windows: the path is given with
  // backslashes, which the file boundary maps.
  FolderBrowser browser("Spiele");
  ASSERT_EQ(browser.Entries().size(), 3u);
  EXPECT_EQ(browser.Entries()[1], (DirectoryEntry{".versteckt", 1, false}))
      << "a hidden folder is on the way to a Steam game on Linux";
  EXPECT_EQ(browser.Entries()[2], (DirectoryEntry{"GTA San Andreas", 1, false}));
  browser.Open(2);
  EXPECT_EQ(browser.Path(), "Spiele\\GTA San Andreas");
  EXPECT_TRUE(browser.Entries().back().open);

  EXPECT_THROW(browser.OpenPath("fehlt"), Failure);
  EXPECT_EQ(browser.Path(), "Spiele\\GTA San Andreas");
  EXPECT_EQ(browser.Entries().size(), 2u);
}

TEST(IsShownInPickerTest, LeavesOutOnlyFoldersBothHiddenAndSystem) {
  EXPECT_TRUE(IsShownInPicker(false, false));
  EXPECT_TRUE(IsShownInPicker(true, false));
  EXPECT_TRUE(IsShownInPicker(false, true));
  EXPECT_FALSE(IsShownInPicker(true, true));
}

}  // namespace
}  // namespace tidora
