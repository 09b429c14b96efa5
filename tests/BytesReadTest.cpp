// What the commands read of a file that they only need the start or the end
// of, however large it is. Counted at the system's read().
#include <gtest/gtest.h>

#include <string>

#include "app/Commands.h"
#include "gamefolder/PathIni.h"
#include "support/GameFolder.h"
#include "support/RecordedBoxes.h"
#include "support/WrappedFileCalls_posix.h"
#include "water/OwnWaterFile.h"

namespace tidora {
namespace {

using testing::ExpectedWaterFile;
using testing::WriteBytes;

class BytesReadTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  // The program's own water, then 50 MB without a line end: the last place
  // a reader of lines would stop.
  void SetUp() override {
    WriteBytes(WaterFile(), ExpectedWaterFile("1", "0.5") + std::string(50'000'000, 's'));
    testing::wrapped::CountBytesReadFrom("/data/water.dat");
  }
  void TearDown() override { testing::wrapped::CountBytesReadFrom(""); }

  testing::RecordedBoxes boxes;
  testing::RecordedElevation elevation;
};

TEST_F(BytesReadTest, SettingBesideOwnWaterReadsOnlyTheStartOfWaterDat) {
  SetWaterHeight("0", "0.2", boxes, elevation);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Fertig!");
  EXPECT_GT(testing::wrapped::BytesRead(), 0u);
  EXPECT_LE(testing::wrapped::BytesRead(), kOwnWaterFileStartBytes);
}

TEST_F(BytesReadTest, RestoreWithoutStockReadsOnlyTheStartOfWaterDat) {
  RestoreStockWater(boxes, elevation);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].prompt.find("stammt schon von Tidora"), std::string::npos);
  EXPECT_GT(testing::wrapped::BytesRead(), 0u);
  EXPECT_LE(testing::wrapped::BytesRead(), kOwnWaterFileStartBytes);
}

// The start a rebuild checks is read on the open that copies the stock:
// each byte of it once.
TEST(StockBytesReadTest, ARebuildReadsEachStockOnce) {
  testing::GameFolderFixture game;
  const std::string stock = std::string(1'000'000, 's');
  WriteBytes("rebuild.dat", stock);
  WriteBytes("rebuild1.dat", stock + "1");
  testing::wrapped::CountBytesReadFrom("rebuild.dat");
  testing::RecordedBoxes boxes;
  testing::RecordedElevation elevation;
  RestoreStockWater(boxes, elevation);
  const std::size_t read = testing::wrapped::BytesRead();
  testing::wrapped::CountBytesReadFrom("");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Rebuild") << boxes.shown[0].prompt;
  EXPECT_EQ(testing::ReadBytes(game.WaterFile()), stock);
  EXPECT_EQ(read, stock.size());
}

// Junk lines before the folder, as a broken tool or a player's paste leaves
// them: only the end of path.ini is read.
TEST(PathIniBytesReadTest, ACommandReadsOnlyTheEndOfAHugePathIni) {
  testing::GameFolderFixture game;
  const std::string folderLine = testing::ReadBytes("path.ini");
  const std::string junk = std::string(998, 'j') + "\r\n";
  std::string bytes;
  bytes.reserve(50'000'000 + folderLine.size());
  while (bytes.size() < 50'000'000) bytes += junk;
  WriteBytes("path.ini", bytes + folderLine);
  testing::wrapped::CountBytesReadFrom("path.ini");
  testing::RecordedBoxes boxes;
  testing::RecordedElevation elevation;
  SetWaterHeight("0", "0.2", boxes, elevation);
  const std::size_t read = testing::wrapped::BytesRead();
  testing::wrapped::CountBytesReadFrom("");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].title, "Fertig!") << boxes.shown[0].prompt;
  EXPECT_EQ(testing::ReadBytes(game.WaterFile()), ExpectedWaterFile("0", "0.2"));
  EXPECT_GT(read, 0u);
  EXPECT_LE(read, 3 + kPathIniEndBytes);
}

}  // namespace
}  // namespace tidora
