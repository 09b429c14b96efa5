#include "app/MainWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/MainWindowLayout.h"
#include "platform/system/Failure.h"
#include "support/FakeWindow.h"
#include "support/GameFolder.h"
#include "support/NamedCases.h"
#include "support/RecordedBoxes.h"
#include "support/ShownBoxes.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

class RecordingOwner : public MainWindowOwner {
 public:
  void MainWindowClosed() override { ++closed; }
  int closed = 0;
};

class MainWindowTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  testing::FakeWindow window;
  testing::RecordedBoxes boxes;
  testing::RecordedElevation elevation;
  RecordingOwner owner;
  MainWindow main{window, boxes, elevation, owner};
};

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
        ClickCase{"SetRefusesAComma", kSetWaterHeightButton, "0,2", "0.2", true, "Fehler", true,
                  std::nullopt},
        ClickCase{"RestorePutsTheStockBack", kRestoreButton, "1", "1", true, "Rebuild", false,
                  "kept stock"},
        ClickCase{"RestoreWithoutStockSaysSo", kRestoreButton, "1", "1", false, "Rebuild", false,
                  std::nullopt},
        ClickCase{"AboutShowsTheCredit", kAboutButton, "1", "1", false, "about Tidora", false,
                  std::nullopt},
        ClickCase{"ALabelDoesNothing", kWaterHeightLabel, "1", "1", false, std::nullopt, false,
                  std::nullopt}),
    testing::kCaseName);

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
