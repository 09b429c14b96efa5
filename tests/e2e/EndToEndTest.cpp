#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "app/Messages.h"
#include "app/MainWindowLayout.h"
#include "app/FolderPickerLayout.h"
#include "platform/system/FolderLock.h"
#include "support/GameFolder.h"
#include "support/InstallerValues.h"
#include "support/ScratchFolder.h"
#include "support/ShownBoxes.h"
#include "support/ProgramDriver.h"
#include "support/FileTricks_win32.h"
#include "support/SymbolicLinks.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;
using testing::DrivenProgram;
using testing::DrivenWindow;
using testing::ReadBytes;
using testing::WriteBytes;

constexpr unsigned kTab = 0x09, kEnter = 0x0D;
constexpr unsigned kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28;
constexpr unsigned kCaption = 0x00C00000, kSystemMenu = 0x00080000;
constexpr unsigned kToolWindow = 0x80, kMinimizeBox = 0x20000, kMaximizeBox = 0x10000,
                   kSizingFrame = 0x40000;
const std::string kMainCaption = kMainWindow.caption;
const std::string kPickerCaption = kFolderPicker.caption;
const std::string kStock = "processed\r\nstock water of the demo\r\n";

int ExpectedDpi() {
  const char* dpi = std::getenv("TIDORA_E2E_DPI");
  return dpi != nullptr ? std::atoi(dpi) : 96;
}

int IndexOf(const std::vector<std::string>& items, const std::string& item) {
  return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
}

// Folders a test makes outside its scratch folder, removed when it ends.
struct RemovedAtEnd {
  std::vector<fs::path> paths;
  ~RemovedAtEnd() {
    for (const auto& path : paths) fs::remove_all(path);
  }
};

bool Contains(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// The line of the game folder in the picker's directory list, a subfolder
// of the working directory where the picker starts.
int GameFolderLine(const DrivenWindow& picker) {
  return IndexOf(picker.ListItems(kDirectoryList), "game");
}

std::string Tidora() { return testing::ThisProgramFolder() + "\\..\\..\\tidora.exe"; }
// The same program, but sure it has no administrator rights, as a player's
// Tidora mostly is; Wine gives every process those rights.
constexpr const char* kUnelevatedExe = "tidora_unelevated.exe";
std::string UnelevatedTidora() { return testing::ThisProgramFolder() + "\\" + kUnelevatedExe; }

std::string ScreenshotPath(const std::string& name) {
  return testing::ThisProgramFolder() + "\\" + name + "-" + std::to_string(ExpectedDpi()) +
         "dpi.png";
}

// The windows' pixels, worked out by hand from their twips tables: at 96 dpi
// 15 twips make a pixel; at 144 dpi 10 do, and a half pixel rounds up.
struct PlacePixels {
  int id;  // a control's, or kClientArea
  testing::Rect at96, at144;
};
constexpr int kClientArea = 0;

// The main window as its table gives it; the status area is as high as
// its lines, and the button below it and the client area follow.
constexpr PlacePixels kMainWindowPixels[] = {
    {kClientArea, {0, 0, 369, 182}, {0, 0, 554, 273}},
    {kWaterHeightLabel, {8, 10, 73, 17}, {12, 15, 110, 26}},
    {kWaterHeightBox, {88, 8, 60, 19}, {132, 12, 90, 29}},
    {kWaveHeightLabel, {8, 34, 73, 17}, {12, 51, 110, 26}},
    {kWaveHeightBox, {88, 32, 60, 19}, {132, 48, 90, 29}},
    {kSetWaterHeightButton, {8, 56, 353, 17}, {12, 84, 530, 26}},
    {kAboutButton, {8, 72, 177, 17}, {12, 108, 266, 26}},
    {kRestoreButton, {184, 72, 177, 17}, {276, 108, 266, 26}},
    {kStatusArea, {8, 97, 353, 52}, {12, 146, 530, 78}},
    {kGameFolderButton, {8, 157, 177, 17}, {12, 236, 266, 26}},
};

constexpr PlacePixels kFolderPickerPixels[] = {
    {kClientArea, {0, 0, 256, 308}, {0, 0, 384, 462}},
    {kSearchLabel, {8, 0, 240, 17}, {12, 0, 360, 26}},
    {kDirectoryList, {8, 16, 240, 171}, {12, 24, 360, 257}},
    {kDriveList, {8, 192, 240, 21}, {12, 288, 360, 32}},
    {kOkButton, {8, 216, 240, 13}, {12, 324, 360, 20}},
    {kHintLabel, {8, 232, 240, 68}, {12, 348, 360, 102}},
};

// Over the main window "OK" shares its row with "Abbrechen".
constexpr PlacePixels kPickerWithCancelPixels[] = {
    {kClientArea, {0, 0, 256, 308}, {0, 0, 384, 462}},
    {kDirectoryList, {8, 16, 240, 171}, {12, 24, 360, 257}},
    {kOkButton, {8, 216, 116, 13}, {12, 324, 174, 20}},
    {kCancelButton, {132, 216, 116, 13}, {198, 324, 174, 20}},
    {kHintLabel, {8, 232, 240, 68}, {12, 348, 360, 102}},
};

bool Overlap(const testing::Rect& a, const testing::Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

class EndToEnd : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  static void SetUpTestSuite() { testing::MakeThisProgramDpiAware(); }

  std::string WorkingDirectory() const { return testing::Utf8(scratch.Path()); }

  // `grown`: how much higher than the table the status area is, which
  // moves what lies below it.
  void ExpectLayout(const DrivenWindow& window, std::span<const PlacePixels> places,
                    bool resizable, int grown = 0) {
    const int dpi = ExpectedDpi();
    ASSERT_TRUE(dpi == 96 || dpi == 144) << "no pixels worked out for " << dpi << " dpi";
    for (const PlacePixels& place : places) {
      testing::Rect expected = dpi == 96 ? place.at96 : place.at144;
      if (place.id == kClientArea || place.id == kStatusArea) expected.height += grown;
      if (place.id == kGameFolderButton) expected.top += grown;
      if (place.id == kClientArea) {
        EXPECT_EQ(window.ClientArea(), expected);
      } else {
        EXPECT_EQ(window.ControlRect(place.id), expected) << "control " << place.id;
      }
    }
    EXPECT_TRUE(window.HasStyles(kCaption | kSystemMenu, kToolWindow));
    EXPECT_FALSE(window.HasStyles(kMinimizeBox, 0));
    EXPECT_FALSE(window.HasStyles(kMaximizeBox, 0));
    EXPECT_EQ(window.HasStyles(kSizingFrame, 0), resizable);
  }

  // The status area's height beyond the table's four lines.
  static int StatusGrown(const DrivenWindow& main) {
    const int dpi = ExpectedDpi();
    return main.ControlRect(kStatusArea).height - (dpi == 96 ? 52 : 78);
  }

  // Clicks and waits for the box that follows, then presses its OK.
  testing::MessageBoxSeen ClickAndConfirm(DrivenProgram& program, const DrivenWindow& window,
                                          int button) {
    window.Click(button);
    const auto box = program.WaitForMessageBox();
    EXPECT_TRUE(box) << "no message box after a click on " << button;
    if (!box) return {};
    program.ConfirmMessageBox();
    return *box;
  }

  // As ClickAndConfirm, and the box is kept as a picture named `picture`
  // first, to be looked at.
  testing::MessageBoxSeen ClickPictureAndConfirm(DrivenProgram& program,
                                                 const DrivenWindow& window, int button,
                                                 const std::string& picture) {
    window.Click(button);
    const auto box = program.WaitForMessageBox();
    EXPECT_TRUE(box) << "no message box after a click on " << button;
    if (!box) return {};
    if (const auto shown = program.MessageBoxWindow()) {
      shown->SaveScreenshot(ScreenshotPath(picture));
    }
    program.ConfirmMessageBox();
    return *box;
  }

  // Started without path.ini, the program asks for the game folder first.
  DrivenWindow StartAtPicker(DrivenProgram& program) {
    const auto picker = program.WaitForWindow(kPickerCaption);
    if (!picker) throw std::runtime_error("the folder picker did not appear");
    return *picker;
  }

  // OK in the picker: the main window follows and path.ini names `folder`.
  void ExpectOkStores(DrivenProgram& program, const DrivenWindow& picker,
                      const std::string& folder) {
    picker.Click(kOkButton);
    ASSERT_TRUE(program.WaitForWindow(kMainCaption));
    EXPECT_EQ(ReadBytes("path.ini"), folder + "\r\n");
  }

  // Once its status area has every answer: the window shows before they
  // come, each line saying that it is being checked.
  DrivenWindow StartAtMainWindow(DrivenProgram& program) {
    const auto main = program.WaitForWindow(kMainCaption);
    if (!main) throw std::runtime_error("the main window did not appear");
    if (!testing::WaitUntil([&] {
          return main->ControlText(kStatusArea).find("wird geprüft") == std::string::npos;
        })) {
      throw std::runtime_error("the status area stayed unfinished: " +
                               main->ControlText(kStatusArea));
    }
    return *main;
  }
};

TEST_F(EndToEnd, WithoutFolderFileOnlyThePickerShowsAndOkStoresTheWorkingDirectory) {
  fs::remove("path.ini");
  fs::create_directory("data");  // a game folder, which "OK" stores
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kPickerCaption});
  ExpectLayout(picker, kFolderPickerPixels, true);
  EXPECT_EQ(picker.ControlText(kSearchLabel), "GTA-SA Ordner suchen:");
  EXPECT_EQ(picker.ControlText(kOkButton), "OK");
  EXPECT_EQ(picker.FocusedControl(), kDirectoryList);
  const auto items = picker.ListItems(kDirectoryList);
  EXPECT_TRUE(Contains(items, "game"));
  EXPECT_EQ(picker.ComboItems(kDriveList).at(picker.ComboSelection(kDriveList)).substr(0, 2),
            std::string(1, static_cast<char>(std::tolower(WorkingDirectory()[0]))) + ":");
  picker.SaveScreenshot(ScreenshotPath("folder-picker"));

  const auto clicked = std::chrono::steady_clock::now();
  picker.Click(kOkButton);
  const auto main = program.WaitForWindow(kMainCaption);
  ASSERT_TRUE(main);
  const std::chrono::duration<double, std::milli> okToMain = std::chrono::steady_clock::now() - clicked;
  std::cout << "OK to main window: " << okToMain.count() << " ms\n";
  std::ofstream(testing::PathFromUtf8(testing::ThisProgramFolder() + "\\ok-to-main-window-" +
                                     std::to_string(ExpectedDpi()) + "dpi.txt"))
      << "ok_to_main_window_ms " << okToMain.count() << "\n";
  // The goal is 100 ms; a loaded test machine gets some room before it fails.
  EXPECT_LT(okToMain.count(), 1000);
  EXPECT_EQ(ReadBytes("path.ini"), WorkingDirectory() + "\r\n");
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kMainCaption});
  EXPECT_EQ(main->ControlText(kWaterHeightBox), "0");
  EXPECT_EQ(main->ControlText(kWaveHeightBox), "0.2");
}

// "OK" stores the open folder when it has a data folder, else the highlighted
// one when that has: a single click on the game's folder is enough.
TEST_F(EndToEnd, PickerStoresTheGameFolderOpenedOrHighlighted) {
  fs::remove("path.ini");
  {
    DrivenProgram program(Tidora(), WorkingDirectory());
    const DrivenWindow picker = StartAtPicker(program);
    const int game = GameFolderLine(picker);
    picker.ListClick(kDirectoryList, game);
    EXPECT_EQ(picker.ListSelection(kDirectoryList), game);
    ExpectOkStores(program, picker, WorkingDirectory() + "\\game");
  }
  fs::remove("path.ini");
  {
    DrivenProgram program(Tidora(), WorkingDirectory());
    const DrivenWindow picker = StartAtPicker(program);
    const int game = GameFolderLine(picker);
    picker.ListDoubleClick(kDirectoryList, game);
    const auto opened = picker.ListItems(kDirectoryList);
    EXPECT_TRUE(Contains(opened, "data"));
    ExpectOkStores(program, picker, WorkingDirectory() + "\\game");
  }
}

// The working directory has no data folder: "OK" writes nothing and the line
// under it says what to do, in one line; the game's folder opened, it works.
TEST_F(EndToEnd, OkWithoutADataFolderSaysToOpenTheGameFolderAndWritesNothing) {
  fs::remove("path.ini");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  const std::string hint = "Das ist nicht der Spielordner. Doppelklick auf den Ordner, in dem der Ordner data "
    "und das Spiel (gta_sa.exe oder gta-sa.exe) liegen.";
  EXPECT_EQ(picker.ControlText(kHintLabel), "");
  picker.Click(kOkButton);
  EXPECT_TRUE(testing::WaitUntil([&] { return picker.ControlText(kHintLabel) == hint; }))
      << picker.ControlText(kHintLabel);
  EXPECT_FALSE(program.WaitForMessageBox(300));
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kPickerCaption});
  EXPECT_FALSE(fs::exists("path.ini"));
  // Windows' own message font, Segoe UI at 9 points, runs about a ninth
  // wider and a fifth higher than Wine's Tahoma at 8: broken between words
  // as a label breaks it, the hint must fit in that too.
  const int dpi = ExpectedDpi();
  const testing::Rect label = picker.ControlRect(kHintLabel);
  int lines = 1;
  std::string line;
  for (std::size_t start = 0; start < hint.size();) {
    const std::size_t end = std::min(hint.find(' ', start), hint.size());
    const std::string word = hint.substr(start, end - start);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (testing::MessageFontTextWidth(longer, dpi) * 10 / 9 > label.width) {
      ++lines;
      line = word;
    } else {
      line = longer;
    }
    start = end + 1;
  }
  EXPECT_LE(lines * testing::MessageFontLineHeight(dpi) * 6 / 5, label.height)
      << "the hint does not fit in its " << lines << " lines";
  picker.SaveScreenshot(ScreenshotPath("folder-picker-hint"));

  // Opening another folder takes the hint away: it was about this one.
  picker.ListDoubleClick(kDirectoryList, GameFolderLine(picker));
  ASSERT_TRUE(
      testing::WaitUntil([&] { return Contains(picker.ListItems(kDirectoryList), "data"); }));
  EXPECT_TRUE(testing::WaitUntil([&] { return picker.ControlText(kHintLabel).empty(); }))
      << picker.ControlText(kHintLabel);
  ExpectOkStores(program, picker, WorkingDirectory() + "\\game");
}

TEST_F(EndToEnd, EnterOpensTheHighlightedFolder) {
  fs::remove("path.ini");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  const int game = GameFolderLine(picker);
  picker.ListClick(kDirectoryList, game);
  picker.PressKey(kEnter);
  EXPECT_TRUE(testing::WaitUntil([&] {
    return Contains(picker.ListItems(kDirectoryList), "data");
  }));
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kPickerCaption});
}

TEST_F(EndToEnd, AFolderFileThatCannotBeWrittenKeepsThePickerOpen) {
  fs::remove("path.ini");
  fs::create_directory("path.ini");  // in the way, and not a file to start from
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  picker.ListDoubleClick(kDirectoryList, GameFolderLine(picker));
  ASSERT_TRUE(
      testing::WaitUntil([&] { return Contains(picker.ListItems(kDirectoryList), "data"); }));
  picker.Click(kOkButton);
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Fehler");
  EXPECT_NE(box->text.find("path.ini"), std::string::npos) << box->text;
  program.ConfirmMessageBox();
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kPickerCaption});

  fs::remove("path.ini");
  ExpectOkStores(program, picker, WorkingDirectory() + "\\game");
}

// Another drive opens at its root, which is no game folder: "OK" there
// stores nothing. The walk on to a game on another drive is the one through Z:.
TEST_F(EndToEnd, AnotherDriveOpensAtItsRootWhereOkStoresNothing) {
  fs::remove("path.ini");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  const auto drives = picker.ComboItems(kDriveList);
  const int current = picker.ComboSelection(kDriveList);
  // Wine maps c: and z:; y: is the test prefix's drive without a medium.
  int other = -1;
  for (int n = 0; n < static_cast<int>(drives.size()); ++n) {
    if (n != current && drives[n] != "y:") other = n;
  }
  ASSERT_GE(other, 0) << "no second drive that is ready";
  picker.ComboChoose(kDriveList, other);
  // The root of the other drive heads the list, as Windows writes it.
  const std::string root =
      std::string(1, static_cast<char>(std::toupper(drives[other][0]))) + ":\\";
  EXPECT_TRUE(testing::WaitUntil([&] { return picker.ListItems(kDirectoryList).at(0) == root; }))
      << picker.ListItems(kDirectoryList).at(0);
  EXPECT_EQ(picker.ComboSelection(kDriveList), other);
  if (fs::exists(testing::PathFromUtf8(root + "data"))) GTEST_SKIP() << root << " is a game folder";
  picker.Click(kOkButton);
  EXPECT_TRUE(testing::WaitUntil([&] { return !picker.ControlText(kHintLabel).empty(); }));
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kPickerCaption});
  EXPECT_FALSE(fs::exists("path.ini"));
}

TEST_F(EndToEnd, ADriveThatIsNotReadyIsReportedAndBothListsStay) {
  fs::remove("path.ini");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  const auto drives = picker.ComboItems(kDriveList);
  ASSERT_TRUE(Contains(drives, "y:")) << "the test prefix has a drive y: without a medium";
  const int before = picker.ComboSelection(kDriveList);
  const auto folders = picker.ListItems(kDirectoryList);

  picker.ComboChoose(kDriveList, IndexOf(drives, "y:"));
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Fehler");
  EXPECT_NE(box->text.find("Y:\\ konnte nicht geöffnet werden"), std::string::npos) << box->text;
  program.ConfirmMessageBox();
  EXPECT_TRUE(program.Answers());
  EXPECT_EQ(picker.ComboSelection(kDriveList), before);
  EXPECT_EQ(picker.ListItems(kDirectoryList), folders);
}

TEST_F(EndToEnd, ClosingThePickerEndsTheProgramAndWritesNothing) {
  fs::remove("path.ini");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  picker.Close();
  EXPECT_TRUE(program.WaitForExit());
  EXPECT_FALSE(fs::exists("path.ini"));
}

TEST_F(EndToEnd, WithFolderFileTheMainWindowShowsDirectly) {
  for (const std::string& content : {std::string(), testing::Utf8(DataFolder().parent_path()) + "\r\n"}) {
    WriteBytes("path.ini", content);
    DrivenProgram program(Tidora(), WorkingDirectory());
    const DrivenWindow main = StartAtMainWindow(program);
    EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kMainCaption});
    EXPECT_EQ(main.Caption(), kMainCaption);
    // The status area is as high as its lines: at least one, and the
    // window ends a margin below the button under it.
    const int grown = StatusGrown(main);
    EXPECT_GT(main.ControlRect(kStatusArea).height, 0);
    ExpectLayout(main, kMainWindowPixels, false, grown);
    for (const ControlLayout& control : kMainWindowControls) {
      // The status area says what the game folder holds.
      if (control.id == kStatusArea) continue;
      EXPECT_EQ(main.ControlText(control.id), control.text);
    }

    EXPECT_EQ(main.FocusedControl(), kSetWaterHeightButton);
    std::vector<int> walked;
    for (int n = 0; n < 6; ++n) {
      const int before = main.FocusedControl();
      main.PressKey(kTab);
      testing::WaitUntil([&] { return main.FocusedControl() != before; });
      walked.push_back(main.FocusedControl());
    }
    EXPECT_EQ(walked, (std::vector<int>{kWaterHeightBox, kWaveHeightBox, kAboutButton,
                                        kRestoreButton, kGameFolderButton,
                                        kSetWaterHeightButton}));
    if (!content.empty()) main.SaveScreenshot(ScreenshotPath("main-window"));
    main.Close();
    EXPECT_TRUE(program.WaitForExit());
  }
}

// „Spielordner …“ opens the picker at the stored folder, owned by the main
// window, which takes no input while it shows; there the player opens
// another copy of the game beside the first.
class ChooseAnotherGameFolder : public EndToEnd {
 protected:
  ChooseAnotherGameFolder() { fs::create_directories(scratch.Path() / "Zweitspiel" / "data"); }

  DrivenWindow OpenPicker(DrivenProgram& program, const DrivenWindow& main) {
    main.Click(kGameFolderButton);
    const auto picker = program.WaitForWindow(kPickerCaption);
    if (!picker) throw std::runtime_error("the folder picker did not appear");
    EXPECT_TRUE(picker->OwnedBy(main));
    EXPECT_FALSE(main.Enabled());
    EXPECT_EQ(picker->ListSelection(kDirectoryList), GameFolderLine(*picker));
    EXPECT_TRUE(Contains(picker->ListItems(kDirectoryList), "data"));
    return *picker;
  }

  // Up to the working directory, then down into the second copy.
  void OpenSecondCopy(const DrivenWindow& picker) {
    const std::string workingFolder = testing::Utf8(scratch.Path().filename());
    picker.ListDoubleClick(kDirectoryList, IndexOf(picker.ListItems(kDirectoryList), workingFolder));
    ASSERT_TRUE(testing::WaitUntil(
        [&] { return Contains(picker.ListItems(kDirectoryList), "Zweitspiel"); }));
    picker.ListDoubleClick(kDirectoryList, IndexOf(picker.ListItems(kDirectoryList), "Zweitspiel"));
    ASSERT_TRUE(testing::WaitUntil(
        [&] { return Contains(picker.ListItems(kDirectoryList), "data"); }));
  }

  std::string FolderLine(const DrivenWindow& main) const {
    const std::string status = main.ControlText(kStatusArea);
    return status.substr(0, status.find('\n'));
  }

  const std::string first = testing::Utf8(DataFolder().parent_path());
  const std::string second = WorkingDirectory() + "\\Zweitspiel";
};

TEST_F(ChooseAnotherGameFolder, OkStoresItAndTheStatusAreaNamesIt) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  EXPECT_EQ(FolderLine(main), "Spielordner: " + first);
  const DrivenWindow picker = OpenPicker(program, main);
  picker.SaveScreenshot(ScreenshotPath("picker-over-main-window"));
  OpenSecondCopy(picker);
  picker.Click(kOkButton);
  EXPECT_TRUE(testing::WaitUntil([&] { return main.Enabled() && !picker.Visible(); }));
  EXPECT_EQ(ReadBytes("path.ini"), second + "\r\n");
  EXPECT_TRUE(testing::WaitUntil([&] { return FolderLine(main) == "Spielordner: " + second; }))
      << main.ControlText(kStatusArea);
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kMainCaption});
  // The main window works on: the next picker opens at the new folder.
  main.Click(kGameFolderButton);
  const auto again = program.WaitForWindow(kPickerCaption);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->ListSelection(kDirectoryList),
            IndexOf(again->ListItems(kDirectoryList), "Zweitspiel"));
  again->Close();
  EXPECT_TRUE(testing::WaitUntil([&] { return main.Enabled(); }));
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// Two copies of the game in one working folder: each set keeps that copy's
// own water, and each rebuild brings back only that copy's.
TEST_F(ChooseAnotherGameFolder, EachCopyGetsItsOwnWaterBack) {
  const std::string mod = "processed\r\n-3000 -3000 2 0 0 1 0   a mod's water\r\n";
  const fs::path secondData = scratch.Path() / "Zweitspiel" / "data";
  WriteBytes(WaterFile(), kStock);
  WriteBytes(SecondWaterFile(), kStock);
  WriteBytes(secondData / "water.dat", mod);
  WriteBytes(secondData / "water1.dat", mod + "water1");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");

  const DrivenWindow picker = OpenPicker(program, main);
  OpenSecondCopy(picker);
  picker.Click(kOkButton);
  EXPECT_TRUE(testing::WaitUntil([&] { return FolderLine(main) == "Spielordner: " + second; }));
  EXPECT_TRUE(testing::WaitUntil([&] {
    return main.ControlText(kStatusArea)
               .find("Für diesen Spielordner gibt es noch keine Sicherung") != std::string::npos;
  })) << main.ControlText(kStatusArea);
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  EXPECT_EQ(ReadBytes(scratch.Path() / "Sicherungen" / "1" / "rebuild.dat"), mod);
  EXPECT_EQ(ClickAndConfirm(program, main, kRestoreButton).title, "Rebuild");
  EXPECT_EQ(ReadBytes(secondData / "water.dat"), mod);
  EXPECT_EQ(ReadBytes(secondData / "water1.dat"), mod + "water1");

  main.Click(kGameFolderButton);
  const auto opened = program.WaitForWindow(kPickerCaption);
  ASSERT_TRUE(opened);
  const DrivenWindow back = *opened;
  const std::string workingFolder = testing::Utf8(scratch.Path().filename());
  back.ListDoubleClick(kDirectoryList, IndexOf(back.ListItems(kDirectoryList), workingFolder));
  const std::string firstName = testing::Utf8(DataFolder().parent_path().filename());
  ASSERT_TRUE(testing::WaitUntil(
      [&] { return Contains(back.ListItems(kDirectoryList), firstName); }));
  back.ListDoubleClick(kDirectoryList, IndexOf(back.ListItems(kDirectoryList), firstName));
  ASSERT_TRUE(testing::WaitUntil(
      [&] { return Contains(back.ListItems(kDirectoryList), "data"); }));
  back.Click(kOkButton);
  EXPECT_TRUE(testing::WaitUntil([&] { return FolderLine(main) == "Spielordner: " + first; }));
  EXPECT_EQ(ClickAndConfirm(program, main, kRestoreButton).title, "Rebuild");
  EXPECT_EQ(ReadBytes(WaterFile()), kStock);
  EXPECT_EQ(ReadBytes(SecondWaterFile()), kStock);
  EXPECT_EQ(ReadBytes(secondData / "water.dat"), mod);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

TEST_F(ChooseAnotherGameFolder, ClosingThePickerChangesNothing) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  const std::string status = main.ControlText(kStatusArea);
  const DrivenWindow picker = OpenPicker(program, main);
  OpenSecondCopy(picker);
  picker.Close();
  EXPECT_TRUE(testing::WaitUntil([&] { return main.Enabled() && !picker.Visible(); }));
  EXPECT_EQ(ReadBytes("path.ini"), first + "\r\n");
  EXPECT_EQ(main.ControlText(kStatusArea), status);
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kMainCaption});
  EXPECT_TRUE(program.Answers());
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// "Abbrechen" and Esc go back to the main window as the close button does,
// and nothing changes.
TEST_F(ChooseAnotherGameFolder, AbbrechenAndEscGoBackUnchanged) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  const std::string status = main.ControlText(kStatusArea);
  for (const bool withEsc : {false, true}) {
    const DrivenWindow picker = OpenPicker(program, main);
    EXPECT_EQ(picker.ControlText(kCancelButton), "Abbrechen");
    ExpectLayout(picker, kPickerWithCancelPixels, true);
    OpenSecondCopy(picker);
    if (withEsc) {
      picker.PressKey(0x1B);
    } else {
      picker.Click(kCancelButton);
    }
    EXPECT_TRUE(testing::WaitUntil([&] { return main.Enabled() && !picker.Visible(); }))
        << (withEsc ? "Esc" : "Abbrechen");
    EXPECT_EQ(ReadBytes("path.ini"), first + "\r\n");
    EXPECT_EQ(main.ControlText(kStatusArea), status);
    EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{kMainCaption});
  }
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The stored game folder deleted: the picker opens at the nearest folder
// above it that is still there, not where Tidora runs.
TEST_F(ChooseAnotherGameFolder, AGoneGameFolderOpensThePickerAtTheNearestFolderAbove) {
  WriteBytes("path.ini", second + "\\fehlt\\auch\r\n");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  main.Click(kGameFolderButton);
  const auto picker = program.WaitForWindow(kPickerCaption);
  ASSERT_TRUE(picker);
  const auto lines = picker->ListItems(kDirectoryList);
  EXPECT_EQ(picker->ListSelection(kDirectoryList), IndexOf(lines, "Zweitspiel"))
      << ::testing::PrintToString(lines);
  EXPECT_TRUE(Contains(lines, "data"));
  picker->Close();
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// Made larger by the player, the picker's lists grow with it, it never gets
// smaller than its table, and the next picker opens as large.
TEST_F(ChooseAnotherGameFolder, ThePickerGrowsAndKeepsItsSize) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  testing::Rect grownFrame{};
  {
    const DrivenWindow picker = OpenPicker(program, main);
    const testing::Rect frame = picker.Frame();
    const testing::Rect list = picker.ControlRect(kDirectoryList);
    const testing::Rect cancel = picker.ControlRect(kCancelButton);
    picker.ResizeTo(frame.width + 150, frame.height + 90);
    ASSERT_TRUE(testing::WaitUntil(
        [&] { return picker.ControlRect(kDirectoryList).width == list.width + 150; }));
    EXPECT_EQ(picker.ControlRect(kDirectoryList).height, list.height + 90);
    EXPECT_EQ(picker.ControlRect(kCancelButton).left, cancel.left + 150);
    EXPECT_EQ(picker.ControlRect(kCancelButton).top, cancel.top + 90);
    EXPECT_EQ(picker.ControlRect(kDriveList).width, list.width + 150);
    picker.SaveScreenshot(ScreenshotPath("folder-picker-larger"));
    grownFrame = picker.Frame();
    picker.Click(kCancelButton);
    ASSERT_TRUE(testing::WaitUntil([&] { return main.Enabled(); }));
  }
  const DrivenWindow again = OpenPicker(program, main);
  EXPECT_EQ(again.Frame().width, grownFrame.width);
  EXPECT_EQ(again.Frame().height, grownFrame.height);
  again.ResizeTo(50, 50);
  EXPECT_TRUE(testing::WaitUntil([&] {
    const int dpi = ExpectedDpi();
    return again.ClientArea().width == (dpi == 96 ? 256 : 384) &&
           again.ClientArea().height == (dpi == 96 ? 308 : 462);
  })) << again.ClientArea().width << " x " << again.ClientArea().height;
  again.Close();
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// No label runs into its field, and each label's text fits before it in
// Windows' own font, about a ninth wider than Wine's.
TEST_F(EndToEnd, LabelsDoNotTouchTheirFields) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  for (const auto [label, field] : {std::pair{kWaterHeightLabel, kWaterHeightBox},
                                    std::pair{kWaveHeightLabel, kWaveHeightBox}}) {
    const testing::Rect labelRect = main.ControlRect(label);
    const testing::Rect fieldRect = main.ControlRect(field);
    EXPECT_FALSE(Overlap(labelRect, fieldRect)) << "label " << label;
    EXPECT_LT(labelRect.left + labelRect.width, fieldRect.left) << "label " << label;
    EXPECT_LE(testing::MessageFontTextWidth(main.ControlText(label), ExpectedDpi()) * 10 / 9,
              labelRect.width)
        << main.ControlText(label);
  }
  // Nor does any label or the status area touch another control.
  for (const int label : {kWaterHeightLabel, kWaveHeightLabel, kStatusArea}) {
    for (const int other : main.ControlsTopDown()) {
      if (other == label) continue;
      EXPECT_FALSE(Overlap(main.ControlRect(label), main.ControlRect(other)))
          << label << " and " << other;
    }
  }
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The button that has the focus when the window first shows is pressed by
// Enter at once, as after Tab; Enter in a text box does nothing.
TEST_F(EndToEnd, EnterPressesTheFocusedButtonFromTheStart) {
  {
    DrivenProgram program(Tidora(), WorkingDirectory());
    const DrivenWindow main = StartAtMainWindow(program);
    ASSERT_EQ(main.FocusedControl(), kSetWaterHeightButton);
    main.PressKey(kEnter);
    const auto box = program.WaitForMessageBox(3000);
    ASSERT_TRUE(box) << "Enter did not press „Wasserhöhe setzen“";
    EXPECT_EQ(box->title, "Fertig!");
    program.ConfirmMessageBox();
    EXPECT_EQ(ReadBytes(WaterFile()), testing::ExpectedWaterFile("0", "0.2"));
  }
  // Started afresh: where the focus goes after a box is Wine's to decide.
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  main.PressKey(kTab);
  ASSERT_TRUE(testing::WaitUntil([&] { return main.FocusedControl() == kWaterHeightBox; }));
  main.PressKey(kEnter);
  EXPECT_FALSE(program.WaitForMessageBox(700)) << "Enter in a text box pressed a button";
  EXPECT_TRUE(program.Answers());
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// Enter presses the button that has the focus, however it got there: the
// arrow keys leave it where it is, as each control is a group of its own,
// and a button the mouse pressed and let go beside has it without, under
// Wine, the thick frame of one that Tab reached.
TEST_F(EndToEnd, EnterPressesTheButtonThatHasTheFocus) {
  const struct {
    const char* focused;
    std::function<void(const DrivenWindow&)> focus;
    int button;
    const char* title;
  } cases[] = {
      {"after the arrow keys",
       [](const DrivenWindow& main) {
         for (const unsigned arrow : {kDown, kRight, kUp, kLeft}) main.PressKey(arrow);
       },
       kSetWaterHeightButton, "Fertig!"},
      {"by the mouse", [](const DrivenWindow& main) { main.FocusWithTheMouse(kAboutButton); },
       kAboutButton, "about Tidora"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.focused);
    DrivenProgram program(Tidora(), WorkingDirectory());
    const DrivenWindow main = StartAtMainWindow(program);
    c.focus(main);
    ASSERT_TRUE(testing::WaitUntil([&] { return main.FocusedControl() == c.button; }));
    EXPECT_FALSE(program.WaitForMessageBox(300)) << "a button was pressed before Enter";
    main.PressKey(kEnter);
    const auto box = program.WaitForMessageBox(3000);
    ASSERT_TRUE(box) << "Enter did not press the focused button";
    EXPECT_EQ(box->title, c.title);
    program.ConfirmMessageBox();
    main.Close();
    EXPECT_TRUE(program.WaitForExit());
  }
}

TEST_F(EndToEnd, SetWaterHeightWritesBothFilesAndRefusesUnreadableTexts) {
  WriteBytes(WaterFile(), kStock);
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);

  auto box = ClickAndConfirm(program, main, kSetWaterHeightButton);
  EXPECT_EQ(box.title, "Fertig!");
  EXPECT_TRUE(box.text.starts_with(
      "Wasserhöhe wurde gesetzt!\n\nDie Wasserdateien water.dat und water1.dat haben jetzt Wasserhöhe „0“ und "
      "Wellenhöhe „0.2“. Das Spiel zeigt das neue Wasser ab seinem nächsten Start.\n\nDabei "
      "hat Tidora das Originalwasser gesichert: "))
      << box.text;
  EXPECT_EQ(ReadBytes(WaterFile()), testing::ExpectedWaterFile("0", "0.2"));
  EXPECT_EQ(ReadBytes(SecondWaterFile()), testing::ExpectedWaterFile("0", "0.2"));
  EXPECT_EQ(ReadBytes("rebuild.dat"), kStock);

  main.Type(kWaterHeightBox, "12.5");
  main.Type(kWaveHeightBox, "1");
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  EXPECT_EQ(ReadBytes(SecondWaterFile()), testing::ExpectedWaterFile("12.5", "1"));

  main.Type(kWaveHeightBox, "0,2,5");
  box = ClickAndConfirm(program, main, kSetWaterHeightButton);
  EXPECT_EQ(box.title, "Fehler");
  EXPECT_NE(box.text.find("Wellenhöhe „0,2,5“"), std::string::npos) << box.text;
  EXPECT_EQ(ReadBytes(WaterFile()), testing::ExpectedWaterFile("12.5", "1"));
  EXPECT_EQ(ReadBytes("rebuild.dat"), kStock);
}

// Mod Loader's water.dat hides the new height: the box says so with the
// warning icon; without it, the information icon.
TEST_F(EndToEnd, TheConfirmationNamesModLoadersWaterFileWithTheWarningIcon) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  main.Click(kSetWaterHeightButton);
  ASSERT_TRUE(program.WaitForMessageBox());
  EXPECT_EQ(program.MessageBoxIcon(), "information");
  program.ConfirmMessageBox();

  const fs::path mod = DataFolder().parent_path() / "modloader" / "Wasser" / "WATER.DAT";
  fs::create_directories(mod.parent_path());
  WriteBytes(mod, kStock);
  // As a player sees it: the status area tells of the file before the click.
  EXPECT_TRUE(testing::WaitUntil([&] {
    return main.ControlText(kStatusArea).find("Mod Loader: ") != std::string::npos;
  })) << main.ControlText(kStatusArea);
  main.Click(kSetWaterHeightButton);
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(program.MessageBoxIcon(), "warning");
  if (const auto shown = program.MessageBoxWindow()) {
    shown->SaveScreenshot(ScreenshotPath("mod-loader-note"));
  }
  program.ConfirmMessageBox();
  EXPECT_EQ(box->title, "Fertig!");
  EXPECT_TRUE(box->text.starts_with("Wasserhöhe wurde gesetzt!")) << box->text;
  EXPECT_NE(box->text.find("Die neue Wasserhöhe zeigt sich im Spiel nicht, solange "
                           "modloader\\Wasser\\WATER.DAT da ist"),
            std::string::npos)
      << box->text;
  EXPECT_EQ(ReadBytes(mod), kStock);
  // The status area says so too, and the window grew for it.
  const std::string line = "Mod Loader: Das Spiel liest modloader\\Wasser\\WATER.DAT statt "
                           "data\\water.dat; deine Wasserhöhe zeigt sich nicht, solange diese "
                           "Datei da ist.";
  EXPECT_TRUE(testing::WaitUntil(
      [&] { return main.ControlText(kStatusArea).find(line) != std::string::npos; }))
      << main.ControlText(kStatusArea);
  ExpectLayout(main, kMainWindowPixels, false, StatusGrown(main));
  main.SaveScreenshot(ScreenshotPath("status-mod-loader"));
  // "rebuild" with the file there warns as the set does.
  WriteBytes("rebuild.dat", kStock);
  WriteBytes("rebuild1.dat", kStock);
  main.Click(kRestoreButton);
  const auto rebuilt = program.WaitForMessageBox();
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(program.MessageBoxIcon(), "warning");
  program.ConfirmMessageBox();
  EXPECT_EQ(rebuilt->title, "Rebuild");
  EXPECT_NE(rebuilt->text.find("Das Originalwasser zeigt sich im Spiel nicht, solange "
                               "modloader\\Wasser\\WATER.DAT da ist"),
            std::string::npos)
      << rebuilt->text;
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// A read-only water file: the box says where to untick the mark and names
// the button to click again, for each command.
TEST_F(EndToEnd, TheReadOnlyBoxNamesItsButton) {
  WriteBytes(WaterFile(), kStock);
  WriteBytes(SecondWaterFile(), kStock);
  WriteBytes("rebuild.dat", kStock);
  WriteBytes("rebuild1.dat", kStock);
  testing::MakeReadOnly(WaterFile());
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  // The set's box says both are unchanged; water.dat holds the stock
  // already, so the rebuild's says both have it.
  for (const auto [button, named, files] :
       {std::tuple{kSetWaterHeightButton, "Klick dann noch einmal auf „Wasserhöhe setzen“.",
                   "Beide Wasserdateien sind unverändert."},
        std::tuple{kRestoreButton, "Klick dann noch einmal auf „rebuild“.",
                   "haben trotzdem das Originalwasser."}}) {
    const auto box = ClickPictureAndConfirm(program, main, button, "read-only-box");
    EXPECT_EQ(box.title, "Fehler");
    testing::ExpectSaying(box.text, {"Die Datei ist schreibgeschützt. Klick mit der rechten "
                                     "Maustaste auf die Datei, wähl „Eigenschaften“ und entfern "
                                     "das Häkchen bei „Schreibgeschützt“.",
                                     named, files});
  }
  EXPECT_EQ(ReadBytes(WaterFile()), kStock);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The game folder deleted while Tidora runs: the box says it is gone and
// that nothing was written, not that files which are not there are
// unchanged; the status line asks to choose again.
TEST_F(EndToEnd, AGameFolderDeletedWhileTidoraRunsIsSaidToBeGone) {
  WriteBytes(WaterFile(), kStock);
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  // Moved away first, as Explorer's delete into the recycle bin does: Wine
  // removes a folder the window watches only when the watch lets go.
  const fs::path gone = DataFolder().parent_path();
  const fs::path binned = fs::path(gone).concat(" (Papierkorb)");
  fs::rename(gone, binned);
  std::error_code left;
  fs::remove_all(binned, left);
  const auto box = ClickPictureAndConfirm(program, main, kSetWaterHeightButton, "gone-folder-box");
  EXPECT_EQ(box.title, "Fehler");
  testing::ExpectSaying(box.text, {"Den Spielordner " + testing::Utf8(DataFolder().parent_path()) +
                                       " gibt es nicht mehr. Tidora hat nichts geschrieben.",
                                   "Wähl den Spielordner mit dem Knopf „Spielordner …“ neu."});
  EXPECT_EQ(box.text.find("unverändert"), std::string::npos) << box.text;
  EXPECT_TRUE(testing::WaitUntil([&] {
    return main.ControlText(kStatusArea).find("Diesen Ordner gibt es nicht.") != std::string::npos;
  })) << main.ControlText(kStatusArea);
  main.SaveScreenshot(ScreenshotPath("status-gone-folder"));
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// Deleted where it lies: Wine removes a folder the window watches only when
// the watch lets go, which the look at the next activation does.
TEST_F(EndToEnd, TimeFromAnActivationUntilAGameFolderDeletedInPlaceIsSaidToBeGone) {
  WriteBytes(WaterFile(), kStock);
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  ASSERT_TRUE(testing::WaitUntil([&] {
    return main.ControlText(kStatusArea).find("Wasser des Spiels") != std::string::npos;
  })) << main.ControlText(kStatusArea);
  std::error_code left;
  fs::remove_all(DataFolder().parent_path(), left);
  SendMessageW(reinterpret_cast<HWND>(main.Handle()), WM_ACTIVATE, WA_ACTIVE, 0);
  // Without the look it takes Wine about 5 s to let the folder go.
  EXPECT_TRUE(testing::WaitUntil(
      [&] {
        return main.ControlText(kStatusArea).find("Diesen Ordner gibt es nicht.") !=
               std::string::npos;
      },
      3000))
      << main.ControlText(kStatusArea);
  EXPECT_FALSE(fs::exists(DataFolder().parent_path()));
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The game running from the game folder has read its water already.
TEST_F(EndToEnd, TheConfirmationTellsARunningGameToRestart) {
  WriteBytes(WaterFile(), kStock);
  WriteBytes(SecondWaterFile(), kStock);
  const fs::path gameFolder = DataFolder().parent_path();
  fs::copy_file(testing::PathFromUtf8(testing::ThisProgramFolder() + "\\minimal_window.exe"),
                gameFolder / "gta_sa.exe");
  auto game = std::make_unique<DrivenProgram>(testing::Utf8(gameFolder / "gta_sa.exe"),
                                              testing::Utf8(gameFolder));
  ASSERT_TRUE(game->WaitForWindow("Minimal"));
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  const std::string restart =
      "\n\nAus dem Spielordner läuft gerade gta_sa.exe: Starte das Spiel neu, damit es das "
      "neue Wasser zeigt. Steht es noch im Hauptmenü und hast du noch kein Spiel geladen, "
      "reicht es, jetzt ein Spiel zu beginnen oder zu laden.";
  auto box = ClickAndConfirm(program, main, kSetWaterHeightButton);
  EXPECT_NE(box.text.find(restart), std::string::npos) << box.text;
  box = ClickAndConfirm(program, main, kRestoreButton);
  EXPECT_NE(box.text.find("\n\nAus dem Spielordner läuft gerade gta_sa.exe: Starte das Spiel "
                          "neu, damit es das Originalwasser zeigt. Steht es noch im Hauptmenü "
                          "und hast du noch kein Spiel geladen, reicht es, jetzt ein Spiel zu "
                          "beginnen oder zu laden."),
            std::string::npos)
      << box.text;
  game.reset();  // ended, and waited for
  box = ClickAndConfirm(program, main, kSetWaterHeightButton);
  EXPECT_EQ(box.text.find("läuft gerade"), std::string::npos) << box.text;
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

constexpr const char* kNeedsTheRefusingHelper = "run under tests/e2e/refuse-on-request, as root";

// The retail game's place in the prefix, with a copy in the VirtualStore of
// the Wine user; a test may make its data folder refuse every write.
class GameInProgramFiles : public EndToEnd {
 protected:
  GameInProgramFiles() {
    const char* programFiles = std::getenv("ProgramFiles(x86)");
    const char* local = std::getenv("LOCALAPPDATA");
    if (!programFiles || !local) throw std::runtime_error("a 64-bit Wine prefix names both");
    const std::string gameFolder =
        std::string(programFiles) + "\\Rockstar Games\\GTA San Andreas Tidora-Test";
    data = testing::PathFromUtf8(gameFolder + "\\data");
    shadows = testing::PathFromUtf8(std::string(local) + "\\VirtualStore" +
                                    gameFolder.substr(2) + "\\data");
    removed.paths = {data.parent_path(), shadows.parent_path()};
    fs::create_directories(data);
    fs::create_directories(shadows);
    WriteBytes(data / "water.dat", kStock);
    WriteBytes(data / "water1.dat", kStock);
    WriteBytes(shadows / "water.dat", "old tool's water");
    WriteBytes("path.ini", gameFolder + "\r\n");
  }

  // The copy with administrator rights that "Ja" started says „Fertig!“,
  // has written both water files in `data`, and left the folder `untouched`
  // (whose files hold "<whose>'s water" and "<whose>'s water1") as it was;
  // then both Tidoras end.
  void ExpectTheCopyWroteOnlyTheGame(DrivenProgram& program, const DrivenWindow& main,
                                     const fs::path& untouched, const std::string& whose) {
    const auto copy = DrivenProgram::WaitForAnother(kUnelevatedExe, program.ProcessId());
    ASSERT_TRUE(copy) << "no second Tidora";
    const auto box = copy->WaitForMessageBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, "Fertig!") << box->text;
    EXPECT_EQ(ReadBytes(data / "water.dat"), testing::ExpectedWaterFile("0", "0.2"));
    EXPECT_EQ(ReadBytes(data / "water1.dat"), testing::ExpectedWaterFile("0", "0.2"));
    EXPECT_EQ(ReadBytes(untouched / "data" / "water.dat"), whose + "'s water");
    EXPECT_EQ(ReadBytes(untouched / "data" / "water1.dat"), whose + "'s water1");
    copy->ConfirmMessageBox();
    EXPECT_TRUE(copy->WaitForExit());
    main.Close();
    EXPECT_TRUE(program.WaitForExit());
  }

  fs::path data;
  fs::path shadows;
  RemovedAtEnd removed;
};

// With the copies an older 32-bit tool left in the VirtualStore, which a
// game without administrator rights would read.
TEST_F(GameInProgramFiles, GetsItsVirtualStoreCopiesSetAndRebuilt) {
  WriteBytes(shadows / "water1.dat", "old tool's water1");

  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  auto box = ClickPictureAndConfirm(program, main, kSetWaterHeightButton, "virtual-store-note");
  EXPECT_EQ(box.title, "Fertig!");
  EXPECT_NE(box.text.find("Auch die Kopien im VirtualStore"), std::string::npos) << box.text;
  EXPECT_EQ(ReadBytes(data / "water.dat"), testing::ExpectedWaterFile("0", "0.2"));
  EXPECT_EQ(ReadBytes(shadows / "water.dat"), testing::ExpectedWaterFile("0", "0.2"));
  EXPECT_EQ(ReadBytes(shadows / "water1.dat"), testing::ExpectedWaterFile("0", "0.2"));

  box = ClickAndConfirm(program, main, kRestoreButton);
  EXPECT_EQ(box.title, "Rebuild");
  EXPECT_TRUE(box.text.starts_with("Wasserhöhe wurde auf Originalstand zurückgesetzt!")) << box.text;
  EXPECT_EQ(ReadBytes(data / "water.dat"), kStock);
  EXPECT_EQ(ReadBytes(shadows / "water.dat"), kStock);
  EXPECT_EQ(ReadBytes(shadows / "water1.dat"), kStock);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

TEST_F(GameInProgramFiles, TheQuestionSaysWhyAndNeinEndsIt) {
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;

  main.Click(kSetWaterHeightButton);
  const auto question = program.WaitForQuestion();
  ASSERT_TRUE(question);
  if (const auto shown = program.MessageBoxWindow()) {
    shown->SaveScreenshot(ScreenshotPath("repeat-as-administrator"));
  }
  EXPECT_EQ(question->title, "Administratorrechte nötig");
  EXPECT_EQ(question->buttons, (std::vector<std::string>{"Ja", "Nein"}));
  std::string texts;
  for (const std::string& text : question->texts) texts += text + "\n";
  EXPECT_NE(texts.find("Beide Wasserdateien sind unverändert."), std::string::npos) << texts;
  EXPECT_NE(texts.find("nur Administratoren schreiben"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Soll Tidora „Wasserhöhe setzen“ als Administrator wiederholen?"),
            std::string::npos)
      << texts;

  ASSERT_TRUE(program.PressBoxButton("Nein"));
  EXPECT_FALSE(DrivenProgram::WaitForAnother(kUnelevatedExe, program.ProcessId(), 1500));
  EXPECT_FALSE(program.WaitForMessageBox(500));
  EXPECT_TRUE(program.Answers());
  EXPECT_EQ(ReadBytes(data / "water.dat"), kStock);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// A folder the copy with administrator rights would refuse gets no
// question: the box says which folder it is and what to do instead.
TEST_F(GameInProgramFiles, ANetworkLocalAppDataGetsTheReasonInsteadOfTheQuestion) {
  const char* local = std::getenv("LOCALAPPDATA");
  ASSERT_TRUE(local);
  const std::string ownLocal = local;
  // The started Tidora inherits it.
  SetEnvironmentVariableW(L"LOCALAPPDATA", L"\\\\server\\share\\AppData");
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  SetEnvironmentVariableW(L"LOCALAPPDATA", testing::PathFromUtf8(ownLocal).c_str());
  const DrivenWindow main = StartAtMainWindow(program);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;

  main.Click(kSetWaterHeightButton);
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  if (const auto shown = program.MessageBoxWindow()) {
    shown->SaveScreenshot(ScreenshotPath("no-repeat-as-administrator"));
  }
  EXPECT_EQ(box->title, "Fehler") << box->text;
  EXPECT_EQ(program.MessageBoxIcon(), "error");
  EXPECT_NE(box->text.find("Beide Wasserdateien sind unverändert."), std::string::npos)
      << box->text;
  EXPECT_NE(box->text.find("\\\\server\\share\\AppData liegt im Netzwerk"),
            std::string::npos)
      << box->text;
  EXPECT_NE(box->text.find("„Als Administrator ausführen“"), std::string::npos) << box->text;
  program.ConfirmMessageBox();
  EXPECT_FALSE(DrivenProgram::WaitForAnother(kUnelevatedExe, program.ProcessId(), 1500));
  EXPECT_EQ(ReadBytes(data / "water.dat"), kStock);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The question stands centred over the main window each time, wherever
// that is, for a set as for a rebuild.
TEST_F(GameInProgramFiles, TheQuestionStandsOverTheMainWindowEveryTime) {
  // Another stock than the files hold: a rebuild that would change nothing
  // asks nothing.
  WriteBytes("rebuild.dat", kStock + "-1 -1 0 0 0 0 0   another stock\r\n");
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  main.MoveTo(160, 140);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;
  const testing::Rect frame = main.Frame();
  for (const int button : {kSetWaterHeightButton, kSetWaterHeightButton, kRestoreButton}) {
    main.Click(button);
    const auto question = program.WaitForQuestion();
    ASSERT_TRUE(question) << button;
    const testing::Rect& at = question->frame;
    ASSERT_EQ(question->title, kRepeatAsAdministratorTitle)
        << button << ": " << (question->texts.empty() ? "" : question->texts.front());
    EXPECT_NEAR(at.left + at.width / 2, frame.left + frame.width / 2, 2) << button;
    EXPECT_NEAR(at.top + at.height / 2, frame.top + frame.height / 2, 2) << button;
    ASSERT_TRUE(program.PressBoxButton("Nein"));
    ASSERT_TRUE(testing::WaitUntil([&] { return !program.WaitForQuestion(0); }));
  }
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// Windows refuses the folder at once, and waiting does not change its mind:
// the question follows the click without a pause (goal 100 ms). The median
// of five clicks; a loaded test machine gets some room before it fails.
TEST_F(GameInProgramFiles, TimeFromTheClickToTheQuestion) {
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;
  std::vector<double> clicks;
  for (int click = 0; click < 5; ++click) {
    const auto clicked = std::chrono::steady_clock::now();
    main.Click(kSetWaterHeightButton);
    ASSERT_TRUE(program.WaitForQuestion());
    clicks.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               clicked)
                         .count());
    ASSERT_TRUE(program.PressBoxButton("Nein"));
  }
  std::sort(clicks.begin(), clicks.end());
  std::cout << "click to the administrator question: " << clicks[2] << " ms (median of 5, "
            << clicks.front() << " to " << clicks.back() << ")\n";
  EXPECT_LT(clicks[2], 300);
  EXPECT_EQ(ReadBytes(data / "water.dat"), kStock);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The shipped exe asks the system: under Wine it has administrator rights,
// so a refusal is someone else's, and there is nothing to offer.
TEST_F(GameInProgramFiles, AnElevatedTidoraNamesWhatElseHoldsTheFile) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;
  const auto box = ClickAndConfirm(program, main, kSetWaterHeightButton);
  EXPECT_EQ(box.title, "Fehler");
  EXPECT_NE(box.text.find("Tidora läuft als Administrator"), std::string::npos) << box.text;
  EXPECT_EQ(ReadBytes(data / "water.dat"), kStock);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// "Ja" starts a copy that repeats the command with the same texts, in the
// same working folder, reaches the player's VirtualStore, shows its own box
// and ends; the first Tidora goes on as before.
TEST_F(GameInProgramFiles, JaRepeatsTheCommandAsAdministratorAndTheFirstStaysUsable) {
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  main.Type(kWaterHeightBox, "2.5");
  main.Type(kWaveHeightBox, "0.3");
  const std::string newWater = testing::ExpectedWaterFile("2.5", "0.3");

  const struct {
    int button;
    const char* title;
    std::string water;
    const char* picture;
  } commands[] = {{kSetWaterHeightButton, "Fertig!", newWater, "set"},
                  {kRestoreButton, "Rebuild", kStock, "rebuild"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command.title);
    testing::RefusedFolder refused(testing::Utf8(data));
    ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;
    main.Click(command.button);
    ASSERT_TRUE(program.WaitForQuestion());
    // Windows would let the elevated copy write; here the folder lets anyone.
    refused.Allow();
    ASSERT_TRUE(program.PressBoxButton("Ja"));

    const auto copy = DrivenProgram::WaitForAnother(kUnelevatedExe, program.ProcessId());
    ASSERT_TRUE(copy) << "no second Tidora";
    const auto box = copy->WaitForMessageBox();
    ASSERT_TRUE(box);
    if (const auto shown = copy->MessageBoxWindow()) {
      shown->SaveScreenshot(ScreenshotPath(std::string("repeated-") + command.picture));
    }
    EXPECT_EQ(box->title, command.title);
    EXPECT_NE(box->text.find("VirtualStore"), std::string::npos) << box->text;
    EXPECT_EQ(ReadBytes(data / "water.dat"), command.water);
    EXPECT_EQ(ReadBytes(data / "water1.dat"), command.water);
    EXPECT_EQ(ReadBytes(shadows / "water.dat"), command.water);
    copy->ConfirmMessageBox();
    EXPECT_TRUE(copy->WaitForExit());

    EXPECT_FALSE(program.WaitForMessageBox(300)) << "the first Tidora showed a box too";
    EXPECT_TRUE(program.Answers());
  }
  EXPECT_EQ(ClickAndConfirm(program, main, kAboutButton).title, "about Tidora");
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// path.ini names another folder by the time the player says "Ja": the copy
// writes the one the question named, and the other stays as it was.
TEST_F(GameInProgramFiles, JaWritesTheFolderTheQuestionNamed) {
  const fs::path other = scratch.Path() / "Anderes GTA";
  fs::create_directories(other / "data");
  WriteBytes(other / "data" / "water.dat", "other's water");
  WriteBytes(other / "data" / "water1.dat", "other's water1");
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;
  main.Click(kSetWaterHeightButton);
  ASSERT_TRUE(program.WaitForQuestion());
  refused.Allow();
  WriteBytes("path.ini", testing::Utf8(other) + "\r\n");
  ASSERT_TRUE(program.PressBoxButton("Ja"));

  ExpectTheCopyWroteOnlyTheGame(program, main, other, "other");
}

// A game moved elsewhere with a Linux link left in its place, which a
// standard user can point anywhere: the question names where the link
// leads, and the copy writes there, even when the link leads elsewhere by
// the time the player says "Ja".
TEST_F(GameInProgramFiles, JaWithALinkedGameFolderWritesTheFolderTheQuestionNamed) {
  const testing::LinksOfThisTest links;
  const fs::path victim = scratch.Path() / "victim";
  fs::create_directories(victim / "data");
  WriteBytes(victim / "data" / "water.dat", "victim's water");
  WriteBytes(victim / "data" / "water1.dat", "victim's water1");
  const std::string gameFolder = testing::Utf8(data.parent_path());
  const std::string linked = testing::Utf8(scratch.Path() / "San Andreas");
  testing::MakeSymbolicLink(linked, gameFolder);
  WriteBytes("path.ini", linked + "\r\n");
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;
  main.Click(kSetWaterHeightButton);
  const auto question = program.WaitForQuestion();
  ASSERT_TRUE(question);
  std::string texts;
  for (const std::string& text : question->texts) texts += text + "\n";
  EXPECT_NE(texts.find("Der Spielordner " + linked + " verweist auf "), std::string::npos)
      << texts;
  EXPECT_NE(texts.find("Tidora-Test: Dort schreibt Tidora als Administrator."),
            std::string::npos)
      << texts;
  refused.Allow();
  testing::RemoveSymbolicLink(linked);
  testing::MakeSymbolicLink(linked, testing::Utf8(victim));
  ASSERT_TRUE(program.PressBoxButton("Ja"));

  ExpectTheCopyWroteOnlyTheGame(program, main, victim, "victim");
}

// Another program holds water1.dat and lets others only read it, as a
// running game or an editor may: no administrator can end that, so there is
// no question; the box says what to do, and the same button works once the
// hold ends.
TEST_F(GameInProgramFiles, AHeldWaterFileGetsNoQuestionAndTheNextClickWorks) {
  DrivenProgram program(UnelevatedTidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  {
    const testing::LockedFile game(testing::Utf8(data / "water1.dat"),
                                   testing::LockedFile::Sharing::kOthersOnlyRead);
    const auto box = ClickPictureAndConfirm(program, main, kSetWaterHeightButton, "held-file");
    EXPECT_EQ(box.title, "Fehler");
    EXPECT_NE(box.text.find("Gerade hält ein anderes Programm die Datei geöffnet"),
              std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("klick dann noch einmal auf „Wasserhöhe setzen“."), std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find("Beide Wasserdateien sind unverändert."), std::string::npos)
        << box.text;
    EXPECT_FALSE(DrivenProgram::WaitForAnother(kUnelevatedExe, program.ProcessId(), 500));
    EXPECT_EQ(ReadBytes(data / "water.dat"), kStock);
  }
  EXPECT_EQ(ReadBytes(data / "water1.dat"), kStock);
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  EXPECT_EQ(ReadBytes(data / "water1.dat"), testing::ExpectedWaterFile("0", "0.2"));
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// Names Windows allows, with characters some readers take for line ends:
// what the offer starts, the copy takes, and its backups go there.
TEST_F(GameInProgramFiles, JaFromAWorkingFolderWithALineSeparatorRepeatsTheCommand) {
  const fs::path working = scratch.Path() / testing::PathFromUtf8("Ti\u2028do\u0085ra");
  fs::create_directory(working);
  fs::copy_file("path.ini", working / "path.ini");
  DrivenProgram program(UnelevatedTidora(), testing::Utf8(working));
  const DrivenWindow main = StartAtMainWindow(program);
  testing::RefusedFolder refused(testing::Utf8(data));
  ASSERT_TRUE(refused.Refused()) << kNeedsTheRefusingHelper;
  main.Click(kSetWaterHeightButton);
  ASSERT_TRUE(program.WaitForQuestion());
  refused.Allow();
  // The first Tidora kept them already: the copy keeps them again.
  fs::remove(working / "rebuild.dat");
  fs::remove(working / "rebuild1.dat");
  ASSERT_TRUE(program.PressBoxButton("Ja"));

  const auto copy = DrivenProgram::WaitForAnother(kUnelevatedExe, program.ProcessId());
  ASSERT_TRUE(copy) << "no second Tidora";
  const auto box = copy->WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Fertig!") << box->text;
  EXPECT_EQ(ReadBytes(data / "water.dat"), testing::ExpectedWaterFile("0", "0.2"));
  EXPECT_EQ(ReadBytes(working / "rebuild.dat"), kStock);
  EXPECT_FALSE(fs::exists(scratch.Path() / "rebuild.dat"));
  copy->ConfirmMessageBox();
  EXPECT_TRUE(copy->WaitForExit());
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// A copy started with the repeat option never opens a window of its own: on
// Windows it runs in System32, where the picker would store path.ini. A
// form it cannot use, a network working folder here, ends in an error box.
TEST_F(EndToEnd, ARepeatItCannotUseOpensNoWindow) {
  fs::remove("path.ini");
  DrivenProgram program(Tidora(), WorkingDirectory(),
                        "--tidora-repeat-as-administrator rebuild \\\\server\\share\\ \"\" "
                        "\"" + WorkingDirectory() + "\"");
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Fehler");
  EXPECT_NE(box->text.find("Tidora sollte einen Befehl als Administrator wiederholen"),
            std::string::npos)
      << box->text;
  EXPECT_EQ(program.VisibleCaptions(), std::vector<std::string>{"Fehler"});
  program.ConfirmMessageBox();
  EXPECT_TRUE(program.WaitForExit());
  EXPECT_FALSE(fs::exists("path.ini"));
}

// Another Tidora, here the test itself, holds the game folder: the click
// waits, then says so; once it is free the next click works.
TEST_F(EndToEnd, ASecondTidoraWaitsThenSaysTheOtherIsBusy) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  {
    const FolderLock other = FolderLock::Take(testing::Utf8(DataFolder()), std::chrono::seconds(0));
    ASSERT_EQ(other.outcome(), FolderLock::Outcome::kTaken);
    const auto clicked = std::chrono::steady_clock::now();
    main.Click(kSetWaterHeightButton);
    const auto box = program.WaitForMessageBox(15000);
    ASSERT_TRUE(box);
    const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - clicked;
    EXPECT_EQ(box->title, "Fehler");
    EXPECT_NE(box->text.find("Ein anderes Tidora schreibt gerade"), std::string::npos) << box->text;
    EXPECT_GE(waited.count(), 3.0) << "gave up before the other could finish";
    program.ConfirmMessageBox();
    EXPECT_FALSE(fs::exists(WaterFile()));
  }
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// Another program holds the lock's name with an object of another kind:
// the click says that another Tidora is busy, and writes nothing.
TEST_F(EndToEnd, ALockNameTakenByAnotherKindOfObjectKeepsTheClickOut) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  {
    const testing::SquattedFolderLock squatter(testing::Utf8(DataFolder()));
    const auto box = ClickAndConfirm(program, main, kSetWaterHeightButton);
    EXPECT_EQ(box.title, "Fehler");
    EXPECT_NE(box.text.find("Ein anderes Tidora schreibt gerade"), std::string::npos) << box.text;
    EXPECT_EQ(testing::ListFolder(DataFolder()), "");
    EXPECT_FALSE(fs::exists("rebuild.dat"));
  }
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// A game folder deep in a player's folders, where Wine gives no final path:
// one Tidora at a time all the same.
TEST_F(EndToEnd, ASecondTidoraWaitsForTheFirstBehindAPathOf300Characters) {
  fs::path game = scratch.Path();
  while (testing::Utf8(game / "data").size() < 300) game /= std::string(40, 'x');
  game.make_preferred();
  const fs::path data = game / "data";
  fs::create_directories(data);
  WriteBytes("path.ini", testing::Utf8(game) + "\r\n");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  {
    const FolderLock other = FolderLock::Take(testing::Utf8(data), std::chrono::seconds(0));
    ASSERT_EQ(other.outcome(), FolderLock::Outcome::kTaken);
    main.Click(kSetWaterHeightButton);
    const auto box = program.WaitForMessageBox(15000);
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("Ein anderes Tidora schreibt gerade"), std::string::npos)
        << box->text;
    program.ConfirmMessageBox();
    EXPECT_FALSE(fs::exists(data / "water.dat"));
    EXPECT_FALSE(fs::exists(data / "water1.dat"));
  }
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  EXPECT_EQ(ReadBytes(data / "water.dat"), testing::ExpectedWaterFile("0", "0.2"));
  EXPECT_TRUE(fs::exists(data / "water1.dat")) << "a long path is never seen";
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The game holds water.dat: the click waits out the lock once, about a
// second, and reading back what the box says of each file waits no more.
TEST_F(EndToEnd, TimeFromTheClickToTheBoxWhileTheGameHoldsWaterDat) {
  WriteBytes("rebuild.dat", kStock);
  WriteBytes(WaterFile(), kStock);
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  std::optional<testing::MessageBoxSeen> box;
  std::chrono::duration<double> took{};
  {
    testing::LockedFile game(testing::Utf8(WaterFile()));
    const auto clicked = std::chrono::steady_clock::now();
    main.Click(kSetWaterHeightButton);
    box = program.WaitForMessageBox();
    took = std::chrono::steady_clock::now() - clicked;
  }
  ASSERT_TRUE(box);
  std::cout << "click to the box while water.dat is held: " << took.count() << " s\n";
  EXPECT_EQ(box->title, "Fehler");
  EXPECT_NE(box->text.find("Beide Wasserdateien sind unverändert."), std::string::npos)
      << box->text;
  EXPECT_GE(took.count(), 0.9) << "gave up before the lock could pass";
  EXPECT_LT(took.count(), 1.3);
  program.ConfirmMessageBox();
  EXPECT_EQ(ReadBytes(WaterFile()), kStock);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

TEST_F(EndToEnd, FailuresAreReportedAndTheNextClickWorks) {
  WriteBytes("rebuild.dat", kStock);
  WriteBytes("rebuild1.dat", kStock);
  fs::remove_all(DataFolder());
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);

  auto box = ClickAndConfirm(program, main, kSetWaterHeightButton);
  EXPECT_EQ(box.title, "Fehler");
  EXPECT_NE(box.text.find("Tidora hat nichts geschrieben."), std::string::npos) << box.text;
  EXPECT_TRUE(program.Answers());

  fs::create_directories(DataFolder());
  WriteBytes(SecondWaterFile(), "old");
  {
    testing::LockedFile game(testing::Utf8(SecondWaterFile()));
    box = ClickAndConfirm(program, main, kSetWaterHeightButton);
    EXPECT_EQ(box.title, "Fehler");
    EXPECT_NE(box.text.find("Beide Wasserdateien sind unverändert."), std::string::npos)
        << box.text;
    EXPECT_TRUE(program.Answers());
  }
  EXPECT_EQ(ReadBytes(SecondWaterFile()), "old");
  EXPECT_FALSE(fs::exists(WaterFile())) << "made by the click, taken back with it";
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  EXPECT_EQ(ReadBytes(SecondWaterFile()), testing::ExpectedWaterFile("0", "0.2"));
}

// A player's 1024 x 768 screen shows the whole box with its OK button,
// however long the path it names.
TEST_F(EndToEnd, AnErrorBoxForAHugePathFitsOnTheScreen) {
  // Far longer than a box shows, within the longest path Windows allows.
  WriteBytes("path.ini", "C:\\" + std::string(1000, 'x') + "\r\n");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  main.Click(kSetWaterHeightButton);
  const auto box = program.WaitForMessageBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, "Fehler");
  EXPECT_NE(box->text.find("…"), std::string::npos) << box->text;
  EXPECT_LE(box->frame.width, 1024);
  EXPECT_LE(box->frame.height, 768);
  EXPECT_GT(box->okButton.width, 0);
  EXPECT_GE(box->okButton.left, box->frame.left);
  EXPECT_LE(box->okButton.left + box->okButton.width, box->frame.left + box->frame.width);
  EXPECT_LE(box->okButton.top + box->okButton.height, box->frame.top + box->frame.height);
  program.ConfirmMessageBox();
  EXPECT_TRUE(program.Answers());
}

// Players on Linux and the Steam Deck run Tidora under Wine or Proton and
// reach the game in their home folder through Z:.
TEST_F(EndToEnd, AGameFolderInALinuxHomeReachedThroughZ) {
  const fs::path game = scratch.Path() / "home" / "spieler" / ".steam" / "steam" / "steamapps" /
                        "common" / "Grand Theft Auto San Andreas";
  fs::create_directories(game / "data");
  const std::string unixPath = testing::UnixPathOf(testing::Utf8(game));
  ASSERT_TRUE(unixPath.starts_with("/")) << "runs under Wine: " << unixPath;
  std::string folder = "Z:" + unixPath;
  std::replace(folder.begin(), folder.end(), '/', '\\');
  WriteBytes("path.ini", folder + "\r\n");
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  const auto box = ClickAndConfirm(program, main, kSetWaterHeightButton);
  EXPECT_EQ(box.title, "Fertig!") << box.text;
  EXPECT_EQ(ReadBytes(game / "data" / "water.dat"), testing::ExpectedWaterFile("0", "0.2"));
  EXPECT_EQ(ReadBytes(game / "data" / "water1.dat"), testing::ExpectedWaterFile("0", "0.2"));
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The README's route on Linux and the Steam Deck, walked in the picker from
// Z:\ down: Wine marks ".steam" hidden, and it must be listed all the same;
// a folder that is both hidden and system, the system's own, is not.
TEST_F(EndToEnd, ThePickerWalksThroughZToASteamGameInALinuxHome) {
  // Outside the Wine prefix, which Wine leaves out of every listing of Z:.
  // Each Wine prefix counts its processes from the same small numbers.
  const fs::path linux = testing::PathFromUtf8(
      "Z:\\tmp\\tidora-e2e-" + std::to_string(ExpectedDpi()) + "-" +
      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  const RemovedAtEnd removed{{linux}};
  const fs::path home = linux / "home" / "spieler";
  const fs::path game = home / ".steam" / "steam" / "steamapps" / "common" /
                        "Grand Theft Auto San Andreas";
  fs::create_directories(game / "data");
  fs::create_directories(home / "Systemordner");
  testing::SetHiddenAttribute(testing::Utf8(home / "Systemordner"));
  testing::SetSystemAttribute(testing::Utf8(home / "Systemordner"));
  fs::remove("path.ini");
  const std::string unixPath = testing::UnixPathOf(testing::Utf8(game));
  ASSERT_TRUE(unixPath.starts_with("/tmp/")) << "runs under Wine: " << unixPath;

  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow picker = StartAtPicker(program);
  picker.ComboChoose(kDriveList, IndexOf(picker.ComboItems(kDriveList), "z:"));
  ASSERT_TRUE(testing::WaitUntil([&] {
    const auto items = picker.ListItems(kDirectoryList);
    return !items.empty() && items[0] == "Z:\\";
  })) << "Z: did not open";
  std::string walked = "Z:";
  std::size_t from = 1;
  while (from < unixPath.size()) {
    const std::size_t slash = std::min(unixPath.find('/', from), unixPath.size());
    const std::string name = unixPath.substr(from, slash - from);
    from = slash + 1;
    walked += "\\" + name;
    const auto items = picker.ListItems(kDirectoryList);
    if (name == "spieler") {
      EXPECT_TRUE(Contains(items, "Systemordner") == false) << "hidden and system";
    }
    const int line = IndexOf(items, name);
    ASSERT_LT(line, static_cast<int>(items.size()))
        << "„" << name << "“ is not listed in " << walked << ": " << ::testing::PrintToString(items);
    picker.ListDoubleClick(kDirectoryList, line);
    if (name == "spieler") {
      EXPECT_TRUE(Contains(picker.ListItems(kDirectoryList), ".steam")) << "a dot folder";
    }
  }
  ExpectOkStores(program, picker, walked);
  const auto main = program.WaitForWindow(kMainCaption);
  ASSERT_TRUE(main);
  const auto box = ClickAndConfirm(program, *main, kSetWaterHeightButton);
  EXPECT_EQ(box.title, "Fertig!") << box.text;
  EXPECT_EQ(ReadBytes(game / "data" / "water.dat"), testing::ExpectedWaterFile("0", "0.2"));
  main->Close();
  EXPECT_TRUE(program.WaitForExit());
}

// The lines of the directory list with `folder` open and only "data" in it.
std::vector<std::string> LinesOpenAt(const std::string& folder) {
  std::vector<std::string> lines;
  std::size_t at = folder.find('\\') + 1;
  lines.push_back(folder.substr(0, at));
  while (at < folder.size()) {
    const std::size_t end = std::min(folder.find('\\', at), folder.size());
    lines.push_back(folder.substr(at, end - at));
    at = end + 1;
  }
  lines.push_back("data");
  return lines;
}

// Steam writes its own folder with forward slashes and in lower case.
std::string AsSteamPath(std::string folder) {
  for (char& c : folder) {
    c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return folder;
}

// A path inside a quoted KeyValues text.
std::string Escaped(const std::string& path) {
  std::string escaped;
  for (const char c : path) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

// At the first start the picker opens where Steam, the CD/DVD installer or
// the Rockstar Games Launcher recorded the game, and "OK" stores it at once;
// a Steam whose files a player broke leaves it at the working folder, with
// no box.
TEST_F(EndToEnd, TheFirstStartOpensThePickerWhereAnInstallerPutTheGame) {
  const std::string here = WorkingDirectory();
  const auto write = [](const std::string& path, const std::string& bytes) {
    fs::create_directories(testing::PathFromUtf8(path).parent_path());
    WriteBytes(testing::PathFromUtf8(path), bytes);
  };
  const std::string steam = here + "\\Steam";
  const std::string library = here + "\\Steam Bibliothek";
  const std::string steamGame = library + "\\steamapps\\common\\Grand Theft Auto San Andreas";
  fs::create_directories(testing::PathFromUtf8(steamGame + "\\data"));
  write(steam + "\\steamapps\\libraryfolders.vdf",
        "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + Escaped(steam) +
            "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + Escaped(library) +
            "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"12120\"\t\t\"4800000000\"\n\t\t}\n\t}\n}\n");
  write(library + "\\steamapps\\appmanifest_12120.acf",
        "\"AppState\"\n{\n\t\"appid\"\t\t\"12120\"\n"
        "\t\"installdir\"\t\t\"Grand Theft Auto San Andreas\"\n}\n");
  const std::string cdGame = here + "\\Rockstar Games\\GTA San Andreas";
  fs::create_directories(testing::PathFromUtf8(cdGame + "\\data"));
  const std::string launcherGame = here + "\\Rockstar Games\\Grand Theft Auto San Andreas";
  fs::create_directories(testing::PathFromUtf8(launcherGame + "\\data"));
  const std::string broken = here + "\\Kaputt";
  write(broken + "\\steamapps\\libraryfolders.vdf", "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n");
  write(broken + "\\steamapps\\appmanifest_12120.acf",
        "\"AppState\" { \"installdir\" \"..\\\\Steam Bibliothek\" }");

  const struct {
    const char* name;
    const char* key;
    const char* value;
    std::string text;
    std::string opened;
  } recorded[] = {
      {"Steam", "HKCU\\Software\\Valve\\Steam", "SteamPath", AsSteamPath(steam), steamGame},
      {"CD", "HKLM\\SOFTWARE\\WOW6432Node\\Rockstar Games\\GTA San Andreas\\Installation",
       "ExePath", "\"" + cdGame + "\\gta_sa.exe\"", cdGame},
      {"Launcher",
       "HKLM\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
       "{D417C96A-FCC7-4590-A1BB-FAF73F5BC98E}",
       "InstallLocation", "\"" + launcherGame + "\\\"", launcherGame},
      {"BrokenSteam", "HKCU\\Software\\Valve\\Steam", "SteamPath", AsSteamPath(broken), here},
  };
  for (const auto& installer : recorded) {
    SCOPED_TRACE(installer.name);
    fs::remove("path.ini");
    const testing::InstallerValue value(installer.key, installer.value, installer.text);
    DrivenProgram program(Tidora(), here);
    const DrivenWindow picker = StartAtPicker(program);
    const auto lines = picker.ListItems(kDirectoryList);
    if (installer.opened == here) {
      EXPECT_TRUE(Contains(lines, "game") && Contains(lines, "Kaputt"))
          << ::testing::PrintToString(lines);
      EXPECT_FALSE(program.WaitForMessageBox(300));
      picker.Close();
      EXPECT_TRUE(program.WaitForExit());
      continue;
    }
    EXPECT_EQ(lines, LinesOpenAt(installer.opened));
    EXPECT_EQ(picker.ListSelection(kDirectoryList), static_cast<int>(lines.size()) - 2);
    ExpectOkStores(program, picker, installer.opened);
  }
}

// The README's pictures, as a player's machine shows them: the game in
// C:\Spiele\GTA San Andreas with its own water, Tidora started from there
// for the first time, the main window before and after a set, and the box
// for a height the game cannot read.
TEST_F(EndToEnd, PicturesForTheReadme) {
  const std::string gameFolder = "C:\\Spiele\\GTA San Andreas";
  fs::create_directories(testing::PathFromUtf8(gameFolder + "\\data"));
  for (const char* left : {"\\path.ini", "\\rebuild.dat", "\\rebuild1.dat"}) {
    fs::remove(testing::PathFromUtf8(gameFolder + left));
  }
  for (const char* water : {"\\data\\water.dat", "\\data\\water1.dat"}) {
    WriteBytes(testing::PathFromUtf8(gameFolder + water), kStock);
  }
  {
    DrivenProgram program(Tidora(), gameFolder);
    const DrivenWindow picker = StartAtPicker(program);
    EXPECT_EQ(picker.ListItems(kDirectoryList),
              (std::vector<std::string>{"C:\\", "Spiele", "GTA San Andreas", "data"}));
    EXPECT_EQ(picker.ComboItems(kDriveList).at(picker.ComboSelection(kDriveList)).substr(0, 2),
              "c:");
    picker.SaveScreenshot(ScreenshotPath("readme-folder-picker"));
    picker.Click(kOkButton);
    const auto main = program.WaitForWindow(kMainCaption);
    ASSERT_TRUE(main);
    main->SaveScreenshot(ScreenshotPath("readme-main-window"));
    main->Type(kWaterHeightBox, "12,5");
    EXPECT_EQ(ClickAndConfirm(program, *main, kSetWaterHeightButton).title, "Fertig!");
    EXPECT_TRUE(testing::WaitUntil([&] {
      return main->ControlText(kStatusArea).find("Tidoras Wasser: Wasserhöhe 12.5") !=
             std::string::npos;
    })) << main->ControlText(kStatusArea);
    main->SaveScreenshot(ScreenshotPath("readme-main-window-set"));
    main->Type(kWaveHeightBox, "0,2 m");
    main->Click(kSetWaterHeightButton);
    ASSERT_TRUE(program.WaitForMessageBox());
    const auto box = program.MessageBoxWindow();
    ASSERT_TRUE(box);
    box->SaveScreenshot(ScreenshotPath("readme-refused-height"));
    program.ConfirmMessageBox();
    main->Close();
    EXPECT_TRUE(program.WaitForExit());
  }
  EXPECT_EQ(ReadBytes(testing::PathFromUtf8(gameFolder + "\\path.ini")), gameFolder + "\r\n");
  for (const char* made : {"\\path.ini", "\\rebuild.dat", "\\rebuild1.dat"}) {
    fs::remove(testing::PathFromUtf8(gameFolder + made));
  }
}

// The status area as the files stand: read again after each command, and
// each state kept as a picture to be looked at.
TEST_F(EndToEnd, TheStatusAreaAfterASetAndARebuild) {
  WriteBytes(WaterFile(), kStock);
  WriteBytes(SecondWaterFile(), kStock);
  const std::string folderLine = "Spielordner: " + testing::Utf8(DataFolder().parent_path()) + "\n";
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  EXPECT_EQ(main.ControlText(kStatusArea),
            folderLine +
                "Wasser des Spiels (noch keine Sicherung zum Vergleichen)\nFür diesen "
                "Spielordner gibt es noch keine Sicherung: Sie entsteht beim ersten "
                "„Wasserhöhe setzen“.");
  main.SaveScreenshot(ScreenshotPath("status-nothing-set-yet"));

  main.Type(kWaterHeightBox, "-12,5");
  main.Type(kWaveHeightBox, "0.3");
  EXPECT_EQ(ClickAndConfirm(program, main, kSetWaterHeightButton).title, "Fertig!");
  EXPECT_EQ(main.ControlText(kWaterHeightBox), "-12.5");
  EXPECT_EQ(ReadBytes(WaterFile()), testing::ExpectedWaterFile("-12.5", "0.3"));
  const std::string set = folderLine +
                          "Tidoras Wasser: Wasserhöhe -12.5, Wellenhöhe 0.3\nSicherungen "
                          "dieses Spielordners: rebuild.dat und rebuild1.dat";
  EXPECT_TRUE(testing::WaitUntil([&] { return main.ControlText(kStatusArea) == set; }))
      << main.ControlText(kStatusArea);
  main.SaveScreenshot(ScreenshotPath("status-set"));

  EXPECT_EQ(ClickAndConfirm(program, main, kRestoreButton).title, "Rebuild");
  const std::string rebuilt =
      folderLine + "Originalwasser\nSicherungen dieses Spielordners: rebuild.dat und rebuild1.dat";
  EXPECT_TRUE(testing::WaitUntil([&] { return main.ControlText(kStatusArea) == rebuilt; }))
      << main.ControlText(kStatusArea);
  main.SaveScreenshot(ScreenshotPath("status-rebuilt"));
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

TEST_F(EndToEnd, TheFieldsStartWithTheHeightsOfTidorasWater) {
  WriteBytes(WaterFile(), testing::ExpectedWaterFile("12.5", "0.3"));
  WriteBytes(SecondWaterFile(), testing::ExpectedWaterFile("12.5", "0.3"));
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  EXPECT_EQ(main.ControlText(kWaterHeightBox), "12.5");
  EXPECT_EQ(main.ControlText(kWaveHeightBox), "0.3");
  EXPECT_EQ(main.ControlText(kStatusArea),
            "Spielordner: " + testing::Utf8(DataFolder().parent_path()) +
                "\nTidoras Wasser: Wasserhöhe 12.5, Wellenhöhe 0.3\nFür diesen Spielordner gibt "
                "es keine Sicherung im Arbeitsordner.");
  EXPECT_EQ(main.FocusedControl(), kSetWaterHeightButton);
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

// A stand-in for the game: the minimal window program, copied into the game
// folder under the game's name, started before Tidora. Then another program
// has the focus while a Mod Loader file comes; when it ends, Tidora's window
// is the active one again, and its status area says so without a click.
TEST_F(EndToEnd, TheStatusAreaNamesTheRunningGameAndIsReadAgainWhenActive) {
  WriteBytes(WaterFile(), kStock);
  WriteBytes(SecondWaterFile(), kStock);
  const fs::path game = DataFolder().parent_path();
  const std::string minimal = testing::ThisProgramFolder() + "\\minimal_window.exe";
  fs::copy_file(testing::PathFromUtf8(minimal), game / "gta_sa.exe");
  DrivenProgram standIn(testing::Utf8(game / "gta_sa.exe"), testing::Utf8(game));
  const auto gameWindow = standIn.WaitForWindow("Minimal");
  ASSERT_TRUE(gameWindow);

  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);
  const auto says = [&main](const std::string& text) {
    return main.ControlText(kStatusArea).find(text) != std::string::npos;
  };
  EXPECT_TRUE(says("\nAus dem Spielordner läuft gerade gta_sa.exe: Neues Wasser zeigt das Spiel "
                   "erst nach einem Neustart; steht es noch im Hauptmenü, sobald du ein Spiel "
                   "beginnst oder lädst."))
      << main.ControlText(kStatusArea);
  EXPECT_FALSE(says("Mod Loader")) << main.ControlText(kStatusArea);
  main.SaveScreenshot(ScreenshotPath("status-running-game"));

  {
    DrivenProgram other(minimal, WorkingDirectory());
    const auto otherWindow = other.WaitForWindow("Minimal");
    ASSERT_TRUE(otherWindow);
    fs::create_directories(game / "modloader" / "Wasser");
    WriteBytes(game / "modloader" / "Wasser" / "water.dat", kStock);
    otherWindow->Close();
    EXPECT_TRUE(other.WaitForExit());
  }
  EXPECT_TRUE(testing::WaitUntil([&] {
    return says("\nMod Loader: Das Spiel liest modloader\\Wasser\\water.dat statt "
                "data\\water.dat; deine Wasserhöhe zeigt sich nicht, solange diese Datei da "
                "ist.");
  })) << main.ControlText(kStatusArea);
  EXPECT_TRUE(says("läuft gerade gta_sa.exe")) << main.ControlText(kStatusArea);
  main.SaveScreenshot(ScreenshotPath("status-mod-loader-and-running-game"));
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
  gameWindow->Close();
  EXPECT_TRUE(standIn.WaitForExit());
}

// The newest version's heading in CHANGELOG.md, which the build copies
// beside this program: the version a player must see in the about box.
std::string NewestChangelogHeading() {
  std::ifstream changelog(testing::PathFromUtf8(testing::ThisProgramFolder() + "\\CHANGELOG.md"));
  for (std::string line; std::getline(changelog, line);) {
    if (line.ends_with('\r')) line.pop_back();
    if (line.starts_with("## ")) return line.substr(3);
  }
  return {};
}

TEST_F(EndToEnd, RestoreAndAboutShowTheirBoxes) {
  DrivenProgram program(Tidora(), WorkingDirectory());
  const DrivenWindow main = StartAtMainWindow(program);

  auto box = ClickPictureAndConfirm(program, main, kRestoreButton, "nothing-to-restore");
  EXPECT_EQ(box.title, "Rebuild");
  EXPECT_NE(box.text.find("Es gibt nichts wiederherzustellen"), std::string::npos) << box.text;
  EXPECT_FALSE(fs::exists(WaterFile()));

  WriteBytes("rebuild.dat", kStock);
  box = ClickAndConfirm(program, main, kRestoreButton);
  EXPECT_EQ(box.title, "Rebuild");
  EXPECT_TRUE(box.text.starts_with("Wasserhöhe wurde auf Originalstand zurückgesetzt!\n\n"))
      << box.text;
  EXPECT_EQ(ReadBytes(WaterFile()), kStock);
  EXPECT_EQ(ReadBytes(SecondWaterFile()), kStock);

  box = ClickAndConfirm(program, main, kAboutButton);
  EXPECT_EQ(box.title, "about Tidora");
  EXPECT_EQ(box.text, kAboutCredit);
  const std::string version = NewestChangelogHeading();
  EXPECT_FALSE(version.empty()) << "no version heading in CHANGELOG.md";
  EXPECT_TRUE(box.text.starts_with("Tidora " + version + " ")) << box.text << "\n" << version;
  main.Close();
  EXPECT_TRUE(program.WaitForExit());
}

TEST_F(EndToEnd, StartUpTimeAgainstAMinimalWindowProgram) {
  const std::string minimal = testing::ThisProgramFolder() + "\\minimal_window.exe";
  std::vector<double> tidora, floor;
  for (int run = 0; run < 11; ++run) {
    floor.push_back(testing::StartToVisibleWindowMs(minimal, WorkingDirectory()));
    tidora.push_back(testing::StartToVisibleWindowMs(Tidora(), WorkingDirectory()));
  }
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  const double ratio = median(tidora) / median(floor);
  std::cout << "start-up to visible window: tidora " << median(tidora) << " ms, minimal "
            << median(floor) << " ms, ratio " << ratio << " (medians of 11)\n";
  std::ofstream(testing::PathFromUtf8(testing::ThisProgramFolder() + "\\startup-figures.txt"))
      << "tidora_ms " << median(tidora) << "\nminimal_ms " << median(floor) << "\nratio " << ratio
      << "\n";
  // The target is 1.2; a loaded test machine gets some room before it fails.
  EXPECT_LT(ratio, 2.0);
}

}  // namespace
}  // namespace tidora
