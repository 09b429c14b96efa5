#include "gamefolder/Drives.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

TEST(DriveTextTest, NamesDrivesAsTheListShowsThem) {
  EXPECT_EQ(DriveText({"C:\\", "System"}), "c: [System]");
  EXPECT_EQ(DriveText({"Z:\\", ""}), "z:");
}

}  // namespace
}  // namespace tidora
