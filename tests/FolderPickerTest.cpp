#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/MainWindowLayout.h"
#include "gamefolder/DirectoryTree.h"
#include "gamefolder/DriveText.h"
#include "gamefolder/FolderBrowser.h"
#include "gamefolder/FolderPicker.h"
#include "gamefolder/FolderPickerLayout.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "support/FakeWindow.h"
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
  EXPECT_EQ(DriveText({"C:\\", "System"}), "c: [System]");
  EXPECT_EQ(DriveText({"Z:\\", ""}), "z:");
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

namespace tidora {
namespace {

namespace fs = std::filesystem;

class RecordingOwner : public FolderPickerOwner {
 public:
  void FolderChosen() override { ++chosen; }
  void PickerClosed() override { ++closed; }
  void PickerFailed(const Failure& failure) override { failures.push_back(failure); }

  int chosen = 0;
  int closed = 0;
  std::vector<Failure> failures;
};

#ifdef _WIN32
constexpr bool kDrivesCanBeFolders = false;
#else
constexpr bool kDrivesCanBeFolders = true;
#endif

// A working directory with a game folder in it and two "drives": folders
// named like drive roots, which the POSIX build opens as they are. Windows
// has no such names, so there the cases that open a drive are left out.
class FolderPickerTest : public ::testing::Test {
 protected:
  static bool MakeFolders() {
    fs::create_directories("game/data");
    if (kDrivesCanBeFolders) {
      fs::create_directories("A:/Spiele");
      fs::create_directories("B:");
    }
    return true;
  }

  std::size_t Line(int controlId, const std::string& text) const {
    const auto texts = window.LineTexts(controlId);
    return static_cast<std::size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
  }

  std::string Stored() const { return testing::ReadBytes("path.ini"); }

  testing::ScratchFolder scratch;
  const bool foldersMade = MakeFolders();
  const std::string workingDirectory = WorkingDirectory();
  testing::FakeWindow window;
  RecordingOwner owner;
  FolderPicker picker{window, owner, {{"A:\\", "Daten"}, {"B:\\", ""}, {"Y:\\", ""}}};
};

TEST_F(FolderPickerTest, StartsAtTheWorkingDirectoryWithItsOpenFolderCurrent) {
  const auto& lines = window.lines.at(kDirectoryList);
  ASSERT_FALSE(lines.empty());
  const std::size_t open = *window.CurrentLine(kDirectoryList);
  EXPECT_EQ(lines[open].icon, LineIcon::kOpenFolder);
  EXPECT_EQ(lines.back(), (ListLine{"game", lines[open].indent + 1, LineIcon::kFolder, ""}));
  EXPECT_EQ(window.lines.at(kDriveList),
            (std::vector<ListLine>{{"a: [Daten]", 0, LineIcon::kDrive, "A:\\"},
                                   {"b:", 0, LineIcon::kDrive, "B:\\"},
                                   {"y:", 0, LineIcon::kDrive, "Y:\\"}}));
  EXPECT_EQ(picker.OpenFolder(), workingDirectory);
}

struct BrowseCase {
  const char* name;
  // Steps as the player takes them: "open NAME" (double click or Enter),
  // "highlight NAME" (a single click), "drive N" (a choice in the drive list).
  std::vector<std::string> steps;
  std::string stored;  // after the working directory, or alone when it starts with a drive
  std::string driveShown;
};

void PrintTo(const BrowseCase& c, std::ostream* out) { *out << c.name; }

class FolderPickerBrowseTest : public FolderPickerTest,
                               public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(FolderPickerBrowseTest, OkStoresTheOpenFolder) {
  if (!GetParam().driveShown.empty() && !kDrivesCanBeFolders) {
    GTEST_SKIP() << "drive names cannot be folder names here";
  }
  for (const std::string& step : GetParam().steps) {
    const std::string what = step.substr(step.find(' ') + 1);
    if (step.starts_with("open ")) picker.ItemOpened(kDirectoryList, Line(kDirectoryList, what));
    if (step.starts_with("highlight ")) window.current[kDirectoryList] = Line(kDirectoryList, what);
    if (step.starts_with("drive ")) picker.SelectionChanged(kDriveList, std::stoul(what));
  }
  picker.Clicked(kOkButton);
  EXPECT_EQ(owner.chosen, 1);
  const std::string& stored = GetParam().stored;
  EXPECT_EQ(Stored(), (stored.size() > 1 && stored[1] == ':' ? "" : workingDirectory) + stored +
                          "\r\n");
  if (!GetParam().driveShown.empty()) {
    EXPECT_EQ(window.current.at(kDriveList), Line(kDriveList, GetParam().driveShown));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FolderPickerBrowseTest,
    ::testing::Values(BrowseCase{"NoBrowsing", {}, "", ""},
                      BrowseCase{"OpenedSubfolder", {"open game"}, "\\game", ""},
                      BrowseCase{"HighlightedIsNotOpened", {"highlight game"}, "", ""},
                      BrowseCase{"OpenedTwice", {"open game", "open data"}, "\\game\\data", ""},
                      BrowseCase{"AnotherDrive", {"drive 1"}, "B:\\", "b:"},
                      BrowseCase{"FolderOnAnotherDrive", {"drive 0", "open Spiele"},
                                 "A:\\Spiele", "a: [Daten]"},
                      BrowseCase{"BackToTheRoot", {"drive 0", "open Spiele", "open A:\\"},
                                 "A:\\", "a: [Daten]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderPickerTest, ADriveThatIsNotReadyPutsBothListsBack) {
  if (!kDrivesCanBeFolders) GTEST_SKIP() << "drive names cannot be folder names here";
  picker.SelectionChanged(kDriveList, 0);
  const auto folders = window.lines.at(kDirectoryList);
  const auto folder = window.current.at(kDirectoryList);
  window.current[kDriveList] = 2;  // the player's choice: y:, which has no folder
  EXPECT_THROW(picker.SelectionChanged(kDriveList, 2), Failure);
  EXPECT_EQ(window.current.at(kDriveList), 0u);
  EXPECT_EQ(window.lines.at(kDirectoryList), folders);
  EXPECT_EQ(window.current.at(kDirectoryList), folder);
  EXPECT_EQ(picker.OpenFolder(), "A:\\");
}

TEST_F(FolderPickerTest, AFailingWriteKeepsThePickerOpenForAnotherTry) {
  fs::create_directory("path.ini");
  EXPECT_THROW(picker.Clicked(kOkButton), Failure);
  EXPECT_EQ(owner.chosen, 0);
  fs::remove("path.ini");
  picker.Clicked(kOkButton);
  EXPECT_EQ(owner.chosen, 1);
  EXPECT_EQ(Stored(), workingDirectory + "\r\n");
}

TEST_F(FolderPickerTest, FailuresAndClosingGoToTheOwner) {
  picker.Failed(Failure(Operation::kOpen, "Y:\\", 21, "nicht bereit"));
  ASSERT_EQ(owner.failures.size(), 1u);
  EXPECT_EQ(owner.failures[0].Path(), "Y:\\");
  window.shown = true;
  picker.CloseRequested();
  EXPECT_FALSE(window.shown);
  EXPECT_EQ(owner.closed, 1);
  EXPECT_FALSE(fs::exists("path.ini"));
}

}  // namespace
}  // namespace tidora
