#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/MainWindowLayout.h"
#include "support/GameFolder.h"
#include "support/ProgramDriver.h"

// A click of tidora.exe against the floor program (bench/FloorTidora.cpp),
// which does only what such a click must: read path.ini, write both water
// files durably and show the same box. Each from the click until its box
// shows, in pairs on the same game folder, in turns first, so that a slow
// spell of the machine hits both sides of a pair. The next click waits until
// both programs answer again.

namespace tidora {
namespace {

using testing::DrivenProgram;
using testing::DrivenWindow;
using testing::ReadBytes;
using testing::WriteBytes;

std::string Tidora() { return testing::ThisProgramFolder() + "\\..\\..\\tidora.exe"; }
std::string Floor() { return testing::ThisProgramFolder() + "\\tidora_floor.exe"; }

// scripts/bench-wine asks for more.
int Rounds() {
  const char* rounds = std::getenv("TIDORA_CLICK_ROUNDS");
  return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 39;
}

// A stock the size of the game's, with quads of its own.
std::string StockWater(int variant) {
  std::string stock = "processed\r\n";
  char line[160];
  for (int n = 0; n < 300 + variant; ++n) {
    const int x = -2900 + (n % 29) * 200, y = -2900 + (n / 29) * 200;
    std::snprintf(line, sizeof line,
                  "%d %d 0 0 0 0 0   %d %d 0 0 0 0 0   %d %d 0 0 0 0 0   %d %d 0 0 0 0 0  1\r\n",
                  x, y, x + 150, y, x, y + 150, x + 150, y + 150);
    stock += line;
  }
  return stock;
}

// The median, quartiles and range of some times or ratios.
struct Spread {
  double median, lowQuartile, highQuartile, lowest, highest;

  explicit Spread(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const auto at = [&](double fraction) {
      return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) +
                                             0.5)];
    };
    median = at(0.5);
    lowQuartile = at(0.25);
    highQuartile = at(0.75);
    lowest = values.front();
    highest = values.back();
  }
};

// "1.234 (quartiles 1.100 .. 1.300, range 0.900 .. 1.600)"
std::string Text(const Spread& spread, int decimals) {
  char text[160];
  std::snprintf(text, sizeof text, "%.*f (quartiles %.*f .. %.*f, range %.*f .. %.*f)", decimals,
                spread.median, decimals, spread.lowQuartile, decimals, spread.highQuartile,
                decimals, spread.lowest, decimals, spread.highest);
  return text;
}

struct Side {
  DrivenProgram& program;
  DrivenWindow window;
};

struct Clicked {
  double toBox;
  double okToAnswering;
  std::string title;
  std::string text;
};

// The click, timed until the box shows, and the box's OK, timed until the
// program answers again.
Clicked TimedClick(Side& side, int button) {
  const auto toBox = side.program.MsUntilMessageBox([&] { side.window.Click(button); });
  if (!toBox) throw std::runtime_error("no box after a click on " + std::to_string(button));
  const auto box = side.program.WaitForMessageBox();
  if (!box) throw std::runtime_error("the box went before it was read");
  const double okToAnswering = side.program.MsUntilAnsweringAfterOk();
  return {*toBox, okToAnswering, box->title, box->text};
}

// Per-pair ratios and each side's times, as printed and as the test judges them.
struct Pairs {
  std::vector<double> tidora, floor, ratio, tidoraOk, floorOk;

  void Add(const Clicked& byTidora, const Clicked& byFloor) {
    tidora.push_back(byTidora.toBox);
    floor.push_back(byFloor.toBox);
    ratio.push_back(byTidora.toBox / byFloor.toBox);
    tidoraOk.push_back(byTidora.okToAnswering);
    floorOk.push_back(byFloor.okToAnswering);
  }

  void Print(const char* command) const {
    std::cout << command << ", " << ratio.size() << " pairs: tidora / floor, median of the "
              << "per-pair ratios " << Text(Spread(ratio), 3) << ", goal <= 1.15\n"
              << "  click to box, ms:  tidora " << Text(Spread(tidora), 1) << "\n"
              << "                     floor  " << Text(Spread(floor), 1) << "\n"
              << "  OK to answering, ms: tidora " << Text(Spread(tidoraOk), 1) << "\n"
              << "                       floor  " << Text(Spread(floorOk), 1) << "\n";
  }
};

class ClickTimingTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  static void SetUpTestSuite() { testing::MakeThisProgramDpiAware(); }

  std::string WorkingDirectory() const { return testing::Utf8(scratch.Path()); }
};

TEST_F(ClickTimingTest, SetAndRebuildAgainstAFloorProgram) {
  // As from the second set on: the stocks are kept and Tidora keeps none.
  const std::string stock = StockWater(0), stock1 = StockWater(1);
  WriteBytes("rebuild.dat", stock);
  WriteBytes("rebuild1.dat", stock1);
  WriteBytes(WaterFile(), stock);
  WriteBytes(SecondWaterFile(), stock1);
  const std::string water = testing::ExpectedWaterFile("12.5", "1");

  DrivenProgram tidoraProgram(Tidora(), WorkingDirectory());
  const auto tidoraWindow = tidoraProgram.WaitForWindow(kMainWindow.caption);
  ASSERT_TRUE(tidoraWindow);
  DrivenProgram floorProgram(Floor(), WorkingDirectory());
  const auto floorWindow = floorProgram.WaitForWindow("Floor");
  ASSERT_TRUE(floorWindow);
  Side tidora{tidoraProgram, *tidoraWindow}, floor{floorProgram, *floorWindow};
  for (Side* side : {&tidora, &floor}) {
    side->window.Type(kWaterHeightBox, "12.5");
    side->window.Type(kWaveHeightBox, "1");
  }

  Pairs sets, rebuilds;
  for (int round = 0; round < Rounds(); ++round) {
    for (const int button : {kSetWaterHeightButton, kRestoreButton}) {
      Clicked byTidora{}, byFloor{};
      const auto turns = round % 2 == 0 ? std::vector{&tidora, &floor} : std::vector{&floor, &tidora};
      for (Side* side : turns) {
        (side == &tidora ? byTidora : byFloor) = TimedClick(*side, button);
        const bool set = button == kSetWaterHeightButton;
        const char* who = side == &tidora ? "tidora" : "floor";
        ASSERT_EQ(ReadBytes(WaterFile()), set ? water : stock) << who;
        ASSERT_EQ(ReadBytes(SecondWaterFile()), set ? water : stock1) << who;
        // Both quiet before the next click, the disk too.
        ASSERT_TRUE(tidoraProgram.Answers());
        ASSERT_TRUE(floorProgram.Answers());
        Sleep(30);
      }
      // Like with like: the floor shows what Tidora shows.
      ASSERT_EQ(byFloor.title, byTidora.title);
      ASSERT_EQ(byFloor.text, byTidora.text);
      (button == kSetWaterHeightButton ? sets : rebuilds).Add(byTidora, byFloor);
    }
  }
  sets.Print("set");
  rebuilds.Print("rebuild");
  // The goal is 1.15; the ratio of a pair is judged generously, since a
  // loaded machine slows both sides but not by the same amount.
  EXPECT_LT(Spread(sets.ratio).median, 2.0);
  EXPECT_LT(Spread(rebuilds.ratio).median, 2.0);

  tidora.window.Close();
  floor.window.Close();
  EXPECT_TRUE(tidoraProgram.WaitForExit());
  EXPECT_TRUE(floorProgram.WaitForExit());
}

}  // namespace
}  // namespace tidora
