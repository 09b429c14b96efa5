#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/FolderPickerLayout.h"
#include "app/MainWindowLayout.h"
#include "platform/system/Failure.h"
#include "support/FakeMainWindowOwner.h"
#include "support/FakeWindow.h"
#include "support/GameFolder.h"
#include "support/NamedCases.h"
#include "support/OpenCounts.h"
#include "support/Processes.h"
#include "support/RecordedBoxes.h"
#include "support/ShownBoxes.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  testing::FakeWindow window;
  testing::RecordedBoxes boxes;
  testing::RecordedElevation elevation;
  testing::FakeMainWindowOwner owner;
  MainWindow main{window, boxes, elevation, owner};

  // As the message loop does: the answers read beside the window reach it
  // until nothing is read any more.
  void Settle(MainWindow& to) {
    ASSERT_TRUE(window.HandArrivals(to, [&to] { return !to.StatusReading(); }))
        << window.JoinedLines(kStatusArea);
  }
  void Settle() { Settle(main); }
  // Until the area has a line `line` (between two others), which a notice of
  // the system brings.
  bool UntilTheAreaSays(MainWindow& to, const std::string& line) {
    return window.HandArrivals(to, [&] { return AreaSays(line); });
  }
  bool AreaSays(const std::string& line) {
    return ("\n" + window.JoinedLines(kStatusArea) + "\n").find("\n" + line + "\n") !=
           std::string::npos;
  }
  std::string Game() const { return testing::Utf8(DataFolder().parent_path().make_preferred()); }
};

// Nothing is read on the window's thread: Show returns with each line still
// to come but the game folder's, whose answer it waits for a little, and
// each arrives with its answer.
TEST_F(MainWindowTest, TheWindowShowsAtOnceWhatItHasAndFillsEachLineWhenItsAnswerComes) {
  testing::WriteBytes(WaterFile(), "stock");
  testing::WriteBytes(SecondWaterFile(), "stock");
  fs::create_directories(DataFolder().parent_path() / "modloader" / "Wasser");
  testing::WriteBytes(DataFolder().parent_path() / "modloader" / "Wasser" / "water.dat", "mod");
  main.Show();
  EXPECT_TRUE(window.shown);
  // The other parts are read once the window shows; path.ini's answer may
  // come later than the wait on a busy machine.
  const std::string first = window.JoinedLines(kStatusArea);
  if (first != "Spielordner: wird geprüft …") {
    EXPECT_EQ(first, "Spielordner: " + Game() +
                         "\nWasser: wird geprüft …\nSicherung: wird geprüft …"
                         "\nMod Loader: wird geprüft …\nLaufendes Spiel: wird geprüft …");
  }
  std::vector<std::string> shown;
  ASSERT_TRUE(window.HandArrivals(main, [&] {
    if (shown.empty() || shown.back() != window.JoinedLines(kStatusArea)) {
      shown.push_back(window.JoinedLines(kStatusArea));
    }
    return !main.StatusReading();
  }));
  // Once the folder is known, each line is its answer or says it is checked.
  const std::vector<std::vector<std::string>> lines = {
      {"Spielordner: " + Game()},
      {"Wasser des Spiels (noch keine Sicherung zum Vergleichen)", "Wasser: wird geprüft …"},
      {"Für diesen Spielordner gibt es noch keine Sicherung: Sie entsteht beim "
       "ersten „Wasserhöhe setzen“.",
       "Sicherung: wird geprüft …"},
      {"Mod Loader: Das Spiel liest modloader\\Wasser\\water.dat statt data\\water.dat"
       "; deine Wasserhöhe zeigt sich nicht, solange diese Datei da ist.",
       "Mod Loader: wird geprüft …"},
      {"Laufendes Spiel: wird geprüft …"}};
  for (const std::string& text : shown) {
    if (text == "Spielordner: wird geprüft …") continue;
    std::size_t at = 0;
    for (std::size_t line = 0; line < lines.size() && at <= text.size(); ++line) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      const std::string found = text.substr(at, end - at);
      if (line == lines.size() - 1 && at == text.size() + 1) break;
      EXPECT_NE(std::find(lines[line].begin(), lines[line].end(), found), lines[line].end())
          << "line " << line << " of\n" << text;
      at = end + 1;
    }
  }
  EXPECT_EQ(shown.back(),
            "Spielordner: " + Game() +
                "\nWasser des Spiels (noch keine Sicherung zum Vergleichen)\nFür diesen Spielordner gibt es noch keine Sicherung: "
                "Sie entsteht beim ersten "
                "„Wasserhöhe setzen“.\nMod Loader: Das Spiel liest modloader\\Wasser\\water.dat "
                "statt data\\water.dat"
                "; deine Wasserhöhe zeigt sich nicht, solange diese Datei da ist.");
}

TEST_F(MainWindowTest, AModLoaderFolderMadeLaterIsToldWithNoActivation) {
  testing::WriteBytes(WaterFile(), "stock");
  testing::WriteBytes(SecondWaterFile(), "stock");
  main.Show();
  Settle();
  EXPECT_EQ(window.JoinedLines(kStatusArea).find("Mod Loader"), std::string::npos)
      << window.JoinedLines(kStatusArea);
  const fs::path mod = DataFolder().parent_path() / "modloader" / "Wasser";
  fs::create_directories(mod);
  testing::WriteBytes(mod / "water.dat", "mod");
  EXPECT_TRUE(UntilTheAreaSays(
      main, "Mod Loader: Das Spiel liest modloader\\Wasser\\water.dat statt data\\water.dat"
            "; deine Wasserhöhe zeigt sich nicht, solange diese Datei da ist."))
      << window.JoinedLines(kStatusArea);
  // And its going, too, once no search has the folder open: until then
  // Wine refuses its removal, and Windows ends it only when the search does.
  Settle();
  fs::remove_all(DataFolder().parent_path() / "modloader");
  EXPECT_TRUE(window.HandArrivals(main, [&] {
    return window.JoinedLines(kStatusArea).find("Mod Loader") == std::string::npos;
  })) << window.JoinedLines(kStatusArea);
}

// In a modloader folder already searched, what a notice names is searched
// alone: a mod made, renamed and removed is told each time.
TEST_F(MainWindowTest, AModMadeRenamedAndRemovedInModLoaderIsToldEachTime) {
  testing::WriteBytes(WaterFile(), "stock");
  testing::WriteBytes(SecondWaterFile(), "stock");
  const fs::path mods = DataFolder().parent_path() / "modloader";
  fs::create_directories(mods / "Alt" / "data");
  testing::WriteBytes(mods / "Alt" / "data" / "water.ide", "");
  main.Show();
  Settle();
  EXPECT_EQ(window.JoinedLines(kStatusArea).find("Mod Loader"), std::string::npos)
      << window.JoinedLines(kStatusArea);
  const auto told = [](const std::string& file) {
    return "Mod Loader: Das Spiel liest " + file +
           " statt data\\water.dat; deine Wasserhöhe zeigt sich nicht, solange diese Datei da ist.";
  };
  fs::create_directories(mods / "Neu" / "data");
  testing::WriteBytes(mods / "Neu" / "data" / "WATER.DAT", "mod");
  EXPECT_TRUE(UntilTheAreaSays(main, told("modloader\\Neu\\data\\WATER.DAT")))
      << window.JoinedLines(kStatusArea);
  // Windows renames no folder while a search lists one below it.
  Settle();
  fs::rename(mods / "Neu", mods / "Alt" / "Anders");
  EXPECT_TRUE(UntilTheAreaSays(main, told("modloader\\Alt\\Anders\\data\\WATER.DAT")))
      << window.JoinedLines(kStatusArea);
  Settle();
  fs::remove_all(mods / "Alt");
  EXPECT_TRUE(window.HandArrivals(main, [&] {
    return window.JoinedLines(kStatusArea).find("Mod Loader") == std::string::npos;
  })) << window.JoinedLines(kStatusArea);
}

// Wine removes a folder that a watch holds only when the watch lets go:
// until then it is there without its data folder, and the activation's look
// lets go of it and reads again.
TEST_F(MainWindowTest, AGameFolderDeletedWhileWatchedIsGoneAfterTheNextActivation) {
  testing::WriteBytes(WaterFile(), "stock");
  testing::WriteBytes(SecondWaterFile(), "stock");
  main.Show();
  Settle();
  const std::string gone =
      "Diesen Ordner gibt es nicht. Wähl den Spielordner mit dem Knopf „Spielordner …“ neu.";
  ASSERT_FALSE(AreaSays(gone)) << window.JoinedLines(kStatusArea);
  fs::remove_all(DataFolder().parent_path());
  main.Activated();
  EXPECT_TRUE(UntilTheAreaSays(main, gone)) << window.JoinedLines(kStatusArea);
  EXPECT_FALSE(fs::exists(DataFolder().parent_path()));
}

// No notice tells of a program started: an activation looks.
TEST_F(MainWindowTest, AnActivationLooksForTheRunningGameAgain) {
  testing::WriteBytes(WaterFile(), "stock");
  testing::WriteBytes(SecondWaterFile(), "stock");
  main.Show();
  Settle();
  const std::string running =
      "Aus dem Spielordner läuft gerade gta_sa.exe: Neues Wasser zeigt das Spiel erst nach einem "
      "Neustart; steht es noch im Hauptmenü, sobald du ein Spiel beginnst oder lädst.";
  EXPECT_FALSE(AreaSays(running)) << window.JoinedLines(kStatusArea);
  testing::StandInGame game(DataFolder().parent_path());
  main.Activated();
  Settle();
  EXPECT_TRUE(AreaSays(running)) << window.JoinedLines(kStatusArea);
  game.End();
  main.Activated();
  Settle();
  EXPECT_FALSE(AreaSays(running)) << window.JoinedLines(kStatusArea);
}

TEST_F(MainWindowTest, AThousandActivationsLeaveNoThreadOrHandleBehind) {
  testing::WriteBytes(WaterFile(), "stock");
  testing::WriteBytes(SecondWaterFile(), "stock");
  main.Show();
  Settle();
  const auto activate = [this](int times) {
    for (int n = 0; n < times; ++n) {
      main.Activated();
      Settle();
    }
  };
  // The system's pool of threads grows to what it keeps.
  activate(20);
  const auto before = testing::CountOpen();
  if (!before) GTEST_SKIP() << "the system does not count this process's threads and handles";
  activate(1000);
  const auto after = testing::CountOpen();
  ASSERT_TRUE(after);
  // A pool may keep a thread more or less from one moment to the next, one
  // for each part that is read; something left by each activation is 1,000.
  EXPECT_LE(after->threads, before->threads + 4);
  EXPECT_LE(after->handles, before->handles + 8);
}

struct ClickCase : testing::NamedCase {
  int control;
  const char* waterHeight;
  const char* waveHeight;
  bool stockWaterKept;  // rebuild.dat in the working directory
  std::optional<std::string> title;  // of the one box; none for no box
  bool heightsRead;
  std::optional<std::string> waterFile;  // what water.dat holds after it
};

class MainWindowClickTest : public MainWindowTest,
                            public ::testing::WithParamInterface<ClickCase> {};

TEST_P(MainWindowClickTest, RunsTheButtonsCommandWithTheTypedTexts) {
  const ClickCase& c = GetParam();
  window.texts[kWaterHeightBox] = c.waterHeight;
  window.texts[kWaveHeightBox] = c.waveHeight;
  testing::WriteBytes(WaterFile(), "stock");
  if (c.stockWaterKept) testing::WriteBytes("rebuild.dat", "kept stock");
  main.Clicked(c.control);
  if (c.title) {
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, *c.title);
  } else {
    EXPECT_TRUE(boxes.shown.empty());
  }
  EXPECT_EQ(window.textsRead[kWaterHeightBox], c.heightsRead ? 1 : 0);
  EXPECT_EQ(window.textsRead[kWaveHeightBox], c.heightsRead ? 1 : 0);
  EXPECT_EQ(testing::ReadBytes(WaterFile()), c.waterFile.value_or("stock"));
  EXPECT_EQ(owner.closed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MainWindowClickTest,
    ::testing::Values(
        ClickCase{"SetWritesTheTypedHeights", kSetWaterHeightButton, "1.5", "0.3", true,
                  "Fertig!", true, testing::ExpectedWaterFile("1.5", "0.3")},
        ClickCase{"SetWritesADecimalCommaAsAPoint", kSetWaterHeightButton, "0,5", "0,3", true,
                  "Fertig!", true, testing::ExpectedWaterFile("0.5", "0.3")},
        ClickCase{"SetRefusesTwoCommas", kSetWaterHeightButton, "0,2,5", "0.2", true, "Fehler",
                  true, std::nullopt},
        ClickCase{"RestorePutsTheStockBack", kRestoreButton, "1", "1", true, "Rebuild", false,
                  "kept stock"},
        ClickCase{"RestoreWithoutStockSaysSo", kRestoreButton, "1", "1", false, "Rebuild", false,
                  std::nullopt},
        ClickCase{"AboutShowsTheCredit", kAboutButton, "1", "1", false, "about Tidora", false,
                  std::nullopt},
        ClickCase{"ALabelDoesNothing", kWaterHeightLabel, "1", "1", false, std::nullopt, false,
                  std::nullopt}),
    testing::kCaseName);

struct FieldsCase : testing::NamedCase {
  const char* waterHeight;
  const char* waveHeight;
  const char* shownWaterHeight;  // null: the field is left as the table has it
  const char* shownWaveHeight;
};

class MainWindowCommaTest : public MainWindowTest,
                            public ::testing::WithParamInterface<FieldsCase> {};

// The field shows what goes into the files, before the command runs.
TEST_P(MainWindowCommaTest, TheFieldsShowTheCommaAsThePointThatIsWritten) {
  const FieldsCase& c = GetParam();
  window.texts[kWaterHeightBox] = c.waterHeight;
  window.texts[kWaveHeightBox] = c.waveHeight;
  main.Clicked(kSetWaterHeightButton);
  EXPECT_EQ(window.texts[kWaterHeightBox], c.shownWaterHeight ? c.shownWaterHeight : c.waterHeight);
  EXPECT_EQ(window.texts[kWaveHeightBox], c.shownWaveHeight ? c.shownWaveHeight : c.waveHeight);
  EXPECT_EQ(window.textsSet[kWaterHeightBox], c.shownWaterHeight ? 1 : 0);
  EXPECT_EQ(window.textsSet[kWaveHeightBox], c.shownWaveHeight ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MainWindowCommaTest,
    ::testing::Values(FieldsCase{"BothWithAComma", "12,5", "0,2", "12.5", "0.2"},
                      FieldsCase{"OnlyTheWaveHeight", "3", " 0,2 ", nullptr, " 0.2 "},
                      FieldsCase{"NoComma", "3", "0.2", nullptr, nullptr},
                      FieldsCase{"TwoCommasStayAsTyped", "0,2,5", "0,2", nullptr, "0.2"},
                      FieldsCase{"ACommaInAWord", "zwei,5", "0.2", nullptr, nullptr}),
    testing::kCaseName);

TEST_F(MainWindowTest, TheFieldsStartWithTheHeightsOfTidorasWater) {
  testing::WriteBytes(WaterFile(), testing::ExpectedWaterFile("12.5", "0.3"));
  testing::WriteBytes(SecondWaterFile(), testing::ExpectedWaterFile("12.5", "0.3"));
  main.Show();
  Settle();
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(window.texts[kWaterHeightBox], "12.5");
  EXPECT_EQ(window.texts[kWaveHeightBox], "0.3");
  EXPECT_NE(window.JoinedLines(kStatusArea).find("\nTidoras Wasser: Wasserhöhe 12.5, Wellenhöhe 0.3\n"),
            std::string::npos)
      << window.JoinedLines(kStatusArea);
}

// "0" and "0.2" stand in the table, which the window starts with.
TEST_F(MainWindowTest, OtherwiseTheFieldsKeepWhatTheTableGivesThem) {
  testing::WriteBytes(WaterFile(), "processed\r\nstock\r\n");
  testing::WriteBytes(SecondWaterFile(), "processed\r\nstock\r\n");
  main.Show();
  Settle();
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(window.textsSet[kWaterHeightBox], 0);
  EXPECT_EQ(window.textsSet[kWaveHeightBox], 0);
  EXPECT_NE(window.JoinedLines(kStatusArea).find("\nWasser des Spiels (noch keine Sicherung zum Vergleichen)\n"), std::string::npos)
      << window.JoinedLines(kStatusArea);
}

TEST_F(MainWindowTest, TheStatusAreaIsReadAgainAfterEveryCommandAndWhenItsFilesChange) {
  const std::string stock = "processed\r\nstock\r\n";
  testing::WriteBytes(WaterFile(), stock);
  testing::WriteBytes(SecondWaterFile(), stock);
  main.Show();
  Settle();
  const auto says = [this](const std::string& line) {
    return window.JoinedLines(kStatusArea).find("\n" + line + "\n") != std::string::npos;
  };
  EXPECT_TRUE(says("Wasser des Spiels (noch keine Sicherung zum Vergleichen)")) << window.JoinedLines(kStatusArea);

  window.texts[kWaterHeightBox] = "7";
  window.texts[kWaveHeightBox] = "0.2";
  main.Clicked(kSetWaterHeightButton);
  Settle();
  EXPECT_TRUE(says("Tidoras Wasser: Wasserhöhe 7, Wellenhöhe 0.2")) << window.JoinedLines(kStatusArea);
  main.Clicked(kRestoreButton);
  Settle();
  EXPECT_TRUE(says("Originalwasser")) << window.JoinedLines(kStatusArea);

  // Changed while Tidora waited, by another program: the system's notice
  // brings it, with no activation.
  testing::WriteBytes(WaterFile(), testing::ExpectedWaterFile("2", "1"));
  testing::WriteBytes(SecondWaterFile(), testing::ExpectedWaterFile("2", "1"));
  EXPECT_TRUE(UntilTheAreaSays(main, "Tidoras Wasser: Wasserhöhe 2, Wellenhöhe 1"))
      << window.JoinedLines(kStatusArea);
  Settle();
  // The fields keep what the player typed.
  EXPECT_EQ(window.texts[kWaterHeightBox], "7");
  const int set = window.linesSet[kStatusArea];
  main.Activated();
  Settle();
  EXPECT_EQ(window.linesSet[kStatusArea], set) << "set again without a change";
  EXPECT_EQ(boxes.shown.size(), 2u);
}

// Windows activates the main window again as a command's box closes: the
// status is read after the command, not once more while its box is open.
TEST_F(MainWindowTest, TheBoxOfACommandDoesNotMakeTheStatusBeReadTwice) {
  struct ActivatingBoxes : testing::RecordedBoxes {
    MainWindow* main = nullptr;
    testing::FakeWindow* window = nullptr;
    std::vector<int> statusSetWhileOpen;
    void Show(const std::string& prompt, BoxKind kind, const std::string& title) override {
      RecordedBoxes::Show(prompt, kind, title);
      const int before = window->linesSet[kStatusArea];
      main->Activated();
      statusSetWhileOpen.push_back(window->linesSet[kStatusArea] - before);
    }
  } activating;
  MainWindow activated{window, activating, elevation, owner};
  activating.main = &activated;
  activating.window = &window;
  testing::WriteBytes(WaterFile(), "stock");
  testing::WriteBytes(SecondWaterFile(), "stock");
  activated.Show();
  Settle(activated);
  window.texts[kWaterHeightBox] = "7";
  window.texts[kWaveHeightBox] = "0.2";
  activated.Clicked(kSetWaterHeightButton);
  Settle(activated);
  activated.Clicked(kRestoreButton);
  Settle(activated);
  EXPECT_EQ(activating.statusSetWhileOpen, (std::vector<int>{0, 0}));
  EXPECT_NE(window.JoinedLines(kStatusArea).find("Originalwasser"), std::string::npos)
      << window.JoinedLines(kStatusArea);
  // Once the command is over, a change is read again.
  testing::WriteBytes(WaterFile(), testing::ExpectedWaterFile("2", "1"));
  testing::WriteBytes(SecondWaterFile(), testing::ExpectedWaterFile("2", "1"));
  EXPECT_TRUE(UntilTheAreaSays(activated, "Tidoras Wasser: Wasserhöhe 2, Wellenhöhe 1"))
      << window.JoinedLines(kStatusArea);
}

// A line that asks the player to act is marked with the warning icon, the
// line that only names the folder is not.
TEST_F(MainWindowTest, TheLineThatAsksToActCarriesTheWarningIcon) {
  fs::remove_all(DataFolder().parent_path());
  main.Show();
  Settle();
  const std::vector<ListLine>& lines = window.lines.at(kStatusArea);
  ASSERT_EQ(lines.size(), 2u) << window.JoinedLines(kStatusArea);
  EXPECT_TRUE(lines[0].text.starts_with("Spielordner: ")) << lines[0].text;
  EXPECT_EQ(lines[0].icon, LineIcon::kNone);
  EXPECT_TRUE(lines[1].text.starts_with("Diesen Ordner gibt es nicht.")) << lines[1].text;
  EXPECT_EQ(lines[1].icon, LineIcon::kWarning);
}

TEST_F(MainWindowTest, AStatusThatCannotBeReadIsSaidInTheAreaNotInABox) {
  std::filesystem::remove("path.ini");
  main.Activated();
  Settle();
  EXPECT_TRUE(window.JoinedLines(kStatusArea).starts_with("Spielordner: unbekannt."))
      << window.JoinedLines(kStatusArea);
  EXPECT_TRUE(boxes.shown.empty());
}

// The picker, opened with the button: its lines' texts, and the open one.
class MainWindowPickerTest : public MainWindowTest {
 protected:
  void OpenPicker() {
    main.Show();
    Settle();
    main.Clicked(kGameFolderButton);
    ASSERT_TRUE(owner.picker && owner.picker->shown);
    ASSERT_NE(owner.pickerEvents, nullptr);
  }
  std::vector<std::string> Lines() const { return owner.picker->LineTexts(kDirectoryList); }
  std::string OpenLine() const { return Lines().at(owner.picker->current.at(kDirectoryList)); }
  std::size_t Line(const std::string& text) const {
    const auto lines = Lines();
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
  }
  std::string StatusFirstLine() {
    const std::string status = window.JoinedLines(kStatusArea);
    return status.substr(0, status.find('\n'));
  }

  const std::string game = testing::ReadBytes("path.ini").substr(
      0, testing::ReadBytes("path.ini").size() - 2);
};

TEST_F(MainWindowPickerTest, TheButtonOpensThePickerAtTheGameFolder) {
  fs::create_directories(DataFolder().parent_path() / "Kopie" / "data");
  OpenPicker();
  // POSIX shows a folder below the root as one line with its whole path.
  EXPECT_TRUE(OpenLine().ends_with("game")) << OpenLine();
  EXPECT_LT(Line("data"), Lines().size());
  EXPECT_LT(Line("Kopie"), Lines().size());
  EXPECT_EQ(owner.pickersClosed, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

// A stored folder that is gone: the picker opens at the nearest folder
// above it, here the one Tidora runs in.
TEST_F(MainWindowPickerTest, WithoutAGameFolderItOpensAtTheWorkingDirectory) {
  fs::remove_all(DataFolder().parent_path());
  testing::WriteBytes("path.ini", game + "\r\n");
  OpenPicker();
  EXPECT_TRUE(OpenLine().ends_with(scratch.Path().filename().string())) << OpenLine();
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindowPickerTest, OkStoresTheNewFolderAndTheStatusAreaNamesIt) {
  fs::create_directories(DataFolder().parent_path() / "Kopie" / "data");
  OpenPicker();
  EXPECT_EQ(StatusFirstLine(), "Spielordner: " + game);
  owner.pickerEvents->ItemOpened(kDirectoryList, Line("Kopie"));
  ASSERT_EQ(OpenLine(), "Kopie");
  owner.pickerEvents->Clicked(kOkButton);
  const std::string stored = game + "\\Kopie";
  EXPECT_EQ(testing::ReadBytes("path.ini"), stored + "\r\n");
  EXPECT_EQ(owner.pickersClosed, 1);
  EXPECT_FALSE(owner.picker->shown);
  Settle();
  EXPECT_EQ(StatusFirstLine(), "Spielordner: " + stored) << window.JoinedLines(kStatusArea);
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(owner.closed, 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainWindowPickerTest, ClosingThePickerChangesNothing) {
  fs::create_directories(DataFolder().parent_path() / "Kopie" / "data");
  OpenPicker();
  const std::string status = window.JoinedLines(kStatusArea);
  owner.pickerEvents->ItemOpened(kDirectoryList, Line("Kopie"));
  owner.pickerEvents->CloseRequested();
  EXPECT_EQ(testing::ReadBytes("path.ini"), game + "\r\n");
  EXPECT_EQ(owner.pickersClosed, 1);
  EXPECT_EQ(window.JoinedLines(kStatusArea), status);
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(owner.closed, 0) << "closing the picker must not end the program";
}

// Each click makes a new picker, at the folder stored now.
TEST_F(MainWindowPickerTest, TheNextPickerOpensAtTheFolderChosenBefore) {
  fs::create_directories(DataFolder().parent_path() / "Kopie" / "data");
  OpenPicker();
  owner.pickerEvents->ItemOpened(kDirectoryList, Line("Kopie"));
  owner.pickerEvents->Clicked(kOkButton);
  main.Clicked(kGameFolderButton);
  ASSERT_TRUE(owner.picker->shown);
  EXPECT_EQ(OpenLine(), "Kopie");
}

TEST_F(MainWindowTest, ClosingHidesTheWindowAndEndsTheProgramWithoutABox) {
  window.shown = true;
  main.CloseRequested();
  EXPECT_FALSE(window.shown);
  EXPECT_EQ(owner.closed, 1);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(fs::exists("rebuild.dat"));
}

TEST_F(MainWindowTest, AFailureOfAnEventIsToldAndTheWindowStays) {
  window.shown = true;
  main.Failed(Failure(Operation::kUnexpected, "", 0, "kaputt"));
  testing::ExpectOneErrorSaying(boxes, {"Unerwarteter Fehler", "kaputt"});
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(owner.closed, 0);
}

}  // namespace
}  // namespace tidora
