#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainWindowLayout.h"
#include "gamefolder/DirectoryTree.h"
#include "gamefolder/DriveText.h"
#include "gamefolder/FolderBrowser.h"
#include "gamefolder/FolderPickerLayout.h"
#include "platform/Failure.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

TEST(WindowLayoutTest, ClientAreasAtCommonDpis) {
  EXPECT_EQ(TwipsToPixels(kMainWindow.clientWidth, 96), 129);
  EXPECT_EQ(TwipsToPixels(kMainWindow.clientHeight, 96), 95);
  EXPECT_EQ(TwipsToPixels(kFolderPicker.clientWidth, 96), 208);
  EXPECT_EQ(TwipsToPixels(kFolderPicker.clientHeight, 96), 235);
  // Halves round away from zero, as MulDiv does: 1935 * 1.5 / 15 = 193.5.
  EXPECT_EQ(TwipsToPixels(kMainWindow.clientWidth, 144), 194);
  EXPECT_EQ(TwipsToPixels(195, 144), 20);  // the picker's 13-pixel button
}

TEST(WindowLayoutTest, TabOrderPutsEachTextBoxAboveItsLabel) {
  std::vector<int> ids;
  for (const ControlLayout* control : InTabOrder(kMainWindowControls)) ids.push_back(control->id);
  EXPECT_EQ(ids, (std::vector<int>{kSetWaterHeightButton, kWaterHeightBox, kWaterHeightLabel,
                                   kWaveHeightBox, kWaveHeightLabel, kAboutButton,
                                   kRebuildButton}));
  ids.clear();
  for (const ControlLayout* control : InTabOrder(kFolderPickerControls)) ids.push_back(control->id);
  EXPECT_EQ(ids, (std::vector<int>{kDirectoryList, kOkButton, kDriveList, kSearchLabel}));
}

struct PathCase {
  const char* path;
  std::vector<std::string> parts;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.path; }

class PathPartsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathPartsTest, SplitsAtBackslashesKeepingTheRoot) {
  EXPECT_EQ(PathParts(GetParam().path), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathPartsTest,
    ::testing::Values(PathCase{"C:\\", {"C:\\"}}, PathCase{"C:", {"C:\\"}},
                      PathCase{"C:\\Spiele\\GTA", {"C:\\", "Spiele", "GTA"}},
                      PathCase{"C:\\Spiele\\", {"C:\\", "Spiele"}},
                      PathCase{"\\\\server\\share\\GTA", {"\\\\server\\share\\", "GTA"}},
                      PathCase{"\\\\server\\share", {"\\\\server\\share\\"}}));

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

TEST(DriveTextTest, NamesDrivesAsTheListShowsThemAndFindsTheirLetter) {
  EXPECT_EQ(DriveText('C', "System"), "c: [System]");
  EXPECT_EQ(DriveText('Z', ""), "z:");
  EXPECT_EQ(DriveOf("c: [System]"), "C:");
  EXPECT_EQ(DriveOf("d:\\Spiele"), "D:");
  EXPECT_NE(DriveOf("\\\\server\\share"), "C:");
}

TEST(FolderBrowserTest, OpensSubfoldersAndKeepsItsStateWhenAFolderFails) {
  testing::ScratchFolder scratch;
  std::filesystem::create_directories("Spiele/GTA San Andreas");
  std::filesystem::create_directories("Spiele/.versteckt");
  // The native build stands in for Windows: the path is given with
  // backslashes, which the file boundary maps.
  FolderBrowser browser("Spiele");
  ASSERT_EQ(browser.Entries().size(), 2u);
  EXPECT_EQ(browser.Entries()[1], (DirectoryEntry{"GTA San Andreas", 1, false}));
  browser.Open(1);
  EXPECT_EQ(browser.Path(), "Spiele\\GTA San Andreas");
  EXPECT_TRUE(browser.Entries().back().open);

  EXPECT_THROW(browser.OpenPath("fehlt"), Failure);
  EXPECT_EQ(browser.Path(), "Spiele\\GTA San Andreas");
  EXPECT_EQ(browser.Entries().size(), 2u);
}

}  // namespace
}  // namespace tidora
