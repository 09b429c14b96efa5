#include "water/WaterFiles.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

TEST(WaterFilePathTest, ADriveRootGetsNoSecondBackslash) {
  EXPECT_EQ(WaterFilePath("Z:\\"), "Z:\\data\\water.dat");
  EXPECT_EQ(SecondWaterFilePath("Z:\\"), "Z:\\data\\water1.dat");
  EXPECT_EQ(WaterFilePath("C:\\Spiele\\GTA"), "C:\\Spiele\\GTA\\data\\water.dat");
}

}  // namespace
}  // namespace tidora
