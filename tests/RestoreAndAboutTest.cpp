#include <gtest/gtest.h>

#include <filesystem>

#include "app/AboutBox.h"
#include "app/RestoreCommand.h"
#include "support/GameFolder.h"
#include "support/RecordedBoxes.h"
#include "water/SetWaterHeight.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;
using testing::ListFolder;
using testing::ReadBytes;
using testing::WriteBytes;

class RestoreWaterTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  testing::RecordedBoxes boxes;
};

std::string StockBytes() {
  std::string bytes = "processed\r\n";
  for (int n = 0; n < 256; ++n) bytes += static_cast<char>(n);
  return bytes;
}

TEST_F(RestoreWaterTest, CopiesRebuildDatOverBothFilesEveryTime) {
  WriteBytes("rebuild.dat", StockBytes());
  for (int click = 0; click < 2; ++click) {
    SetWaterHeight("5", "1", boxes);
    RestoreWater(boxes);
    EXPECT_EQ(ReadBytes(WaterFile()), StockBytes());
    EXPECT_EQ(ReadBytes(SecondWaterFile()), StockBytes());
  }
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_EQ(boxes.shown[1].prompt, "Wasserhöhe wurde auf Originalstand zurückgestzt!");
  EXPECT_EQ(boxes.shown[1].style, 64);
  EXPECT_EQ(boxes.shown[1].title, "Rebuild");
  EXPECT_EQ(ListFolder(DataFolder()), "water.dat\nwater1.dat\n");
}

TEST_F(RestoreWaterTest, WithoutRebuildDatNothingChanges) {
  WriteBytes(WaterFile(), "neu");
  RestoreWater(boxes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].style, 16);
  const std::string& prompt = boxes.shown[0].prompt;
  EXPECT_NE(prompt.find("rebuild.dat fehlt im Arbeitsordner"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("„Wasserhöhe setzen“"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("water.dat und water1.dat sind unverändert."), std::string::npos)
      << prompt;
  EXPECT_EQ(ReadBytes(WaterFile()), "neu");
  EXPECT_FALSE(fs::exists(SecondWaterFile()));
}

TEST_F(RestoreWaterTest, AFailingSecondCopySaysTheFirstIsRestored) {
  WriteBytes("rebuild.dat", StockBytes());
  fs::create_directory(SecondWaterFile());
  RestoreWater(boxes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].style, 16);
  EXPECT_NE(boxes.shown[0].prompt.find(
                "water.dat hat schon wieder den Originalstand, water1.dat ist unverändert."),
            std::string::npos)
      << boxes.shown[0].prompt;
  EXPECT_EQ(ReadBytes(WaterFile()), StockBytes());
}

TEST_F(RestoreWaterTest, AMissingDataFolderIsReportedNotCreated) {
  WriteBytes("rebuild.dat", StockBytes());
  fs::remove_all(DataFolder());
  RestoreWater(boxes);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].style, 16);
  EXPECT_FALSE(fs::exists(DataFolder()));
}

TEST(AboutBoxTest, ShowsTheSameOneLineCreditEveryClick) {
  testing::RecordedBoxes boxes;
  ShowAbout(boxes);
  ShowAbout(boxes);
  ASSERT_EQ(boxes.shown.size(), 2u);
  for (const auto& box : boxes.shown) {
    EXPECT_EQ(box.prompt, boxes.shown[0].prompt);
    EXPECT_EQ(box.title, "about Tidora");
    EXPECT_EQ(box.style, 64);
    EXPECT_NE(box.prompt.find("Tidora"), std::string::npos);
    EXPECT_EQ(box.prompt.find('\n'), std::string::npos) << "one line";
  }
}

}  // namespace
}  // namespace tidora
