#include "water/OwnWaterFile.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/GameFolder.h"
#include "support/NamedCases.h"

namespace tidora {
namespace {

using testing::ExpectedWaterFile;

const std::string kStock = "processed\r\n-3000 -3000 0 0 0 0 0   stock water of the game\r\n";

struct WaterFileCase : testing::NamedCase {
  std::string bytes;
  bool ownWritten;
};

class IsOwnWaterFileTest : public ::testing::TestWithParam<WaterFileCase> {};

TEST_P(IsOwnWaterFileTest, RecognisesOnlyTheProgramsGrid) {
  const std::string& bytes = GetParam().bytes;
  EXPECT_EQ(IsOwnWaterFile(std::string_view(bytes).substr(0, kOwnWaterFileStartBytes)),
            GetParam().ownWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Files, IsOwnWaterFileTest,
    ::testing::Values(
        WaterFileCase{"Defaults", ExpectedWaterFile("0", "0.2"), true},
        WaterFileCase{"OtherTexts", ExpectedWaterFile("-12.25", "3e2"), true},
        WaterFileCase{"EmptyTexts", ExpectedWaterFile("", ""), true},
        WaterFileCase{"TextsThatLookLikeFields", ExpectedWaterFile("0 0", " 0 0 "), true},
        WaterFileCase{"UnixLineEnds", "processed\n" + ExpectedWaterFile("0", "0.2").substr(11, 104) + "\n", true},
        WaterFileCase{"LongestTexts",
                      ExpectedWaterFile(std::string(100, '9'), "-" + std::string(99, '9')), true},
        WaterFileCase{"SavedAgainWithAByteOrderMark",
                      "\xEF\xBB\xBF" + ExpectedWaterFile(std::string(100, '9'), "1"), true},
        WaterFileCase{"ByteOrderMarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBF" + ExpectedWaterFile("0", "1"),
                      false},
        WaterFileCase{"Stock", kStock, false},
        WaterFileCase{"HeaderOnly", "processed\r\n", false},
        WaterFileCase{"Empty", "", false},
        WaterFileCase{"OtherHeader", "# water\r\n" + ExpectedWaterFile("0", "0.2").substr(11), false},
        WaterFileCase{"SecondCellFirst", "processed\r\n" + ExpectedWaterFile("0", "0.2").substr(117),
                      false}),
    testing::kCaseName);

}  // namespace
}  // namespace tidora
