#include "water/WaterFileBytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/NamedCases.h"

namespace tidora {
namespace {

// The file's lines without their ends; every line, the last too, must end
// with CR LF, and no other line end may stand in it.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "no CR LF after the last line";
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << "line " << lines.size();
    at = end + 2;
  }
  return lines;
}

struct LineCase : testing::NamedCase {
  const char* waterHeight;
  const char* waveHeight;
  int lineNumber;  // 1-based, as a text editor shows it
  const char* expected;
};

class WaterFileLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(WaterFileLineTest, IsExactlyTheGridText) {
  const LineCase& c = GetParam();
  const auto lines = CrLfLines(WaterFileBytes(c.waterHeight, c.waveHeight));
  ASSERT_EQ(lines.size(), 145u);
  EXPECT_EQ(lines[c.lineNumber - 1], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WaterFileLineTest,
    ::testing::Values(
        LineCase{"Header", "0", "0.2", 1, "processed"},
        LineCase{"Line2", "0", "0.2", 2,
                 "-2998 -2998 0 0 0 0.2 0   -2500 -2998 0 0 0 0.2 0   -2998 -2500 0 0 0 0.2 0 "
                 "  -2500 -2500 0 0 0 0.2 0  1"},
        LineCase{"Line13", "0", "0.2", 13,
                 "-2998  2500 0 0 0 0.2 0   -2500  2500 0 0 0 0.2 0   -2998  2998 0 0 0 0.2 0 "
                 "  -2500  2998 0 0 0 0.2 0  1"},
        LineCase{"Line14", "0", "0.2", 14,
                 "-2500 -2998 0 0 0 0.2 0   -2000 -2998 0 0 0 0.2 0   -2500 -2500 0 0 0 0.2 0 "
                 "  -2000 -2500 0 0 0 0.2 0  1"},
        LineCase{"Line80", "0", "0.2", 80,
                 "    0     0 0 0 0 0.2 0     500     0 0 0 0 0.2 0       0   500 0 0 0 0.2 0 "
                 "    500   500 0 0 0 0.2 0  1"},
        LineCase{"Line145", "0", "0.2", 145,
                 " 2500  2500 0 0 0 0.2 0    2998  2500 0 0 0 0.2 0    2500  2998 0 0 0 0.2 0 "
                 "   2998  2998 0 0 0 0.2 0  1"},
        LineCase{"EmptyTexts", "", "", 2,
                 "-2998 -2998  0 0  0   -2500 -2998  0 0  0   -2998 -2500  0 0  0   -2500 -2500 "
                 " 0 0  0  1"},
        // Whatever is typed goes in unchanged: spaces, a comma, letters.
        LineCase{"TextsAsTyped", " 0,2", "x y ", 2,
                 "-2998 -2998  0,2 0 0 x y  0   -2500 -2998  0,2 0 0 x y  0   -2998 -2500  0,2 0 0 "
                 "x y  0   -2500 -2500  0,2 0 0 x y  0  1"}),
    testing::kCaseName);

TEST(WaterFileBytesTest, DefaultTextsGiveTheKnownFileSize) {
  const std::string bytes = WaterFileBytes("0", "0.2");
  const auto lines = CrLfLines(bytes);
  for (std::size_t n = 1; n < lines.size(); ++n) {
    EXPECT_EQ(lines[n].size(), 104u) << "line " << n + 1;
  }
  EXPECT_EQ(bytes.size(), 15275u);
}

TEST(WaterFileBytesTest, EmptyTextsKeepEverySeparator) {
  EXPECT_EQ(CrLfLines(WaterFileBytes("", ""))[1].size(), 88u);
}

// Reads every cell line back as the game would: four corners of seven
// fields. Checks the order of the cells, each corner's coordinates and that
// the two texts never swap.
TEST(WaterFileBytesTest, EveryCornerCarriesItsBoundsAndBothTexts) {
  const int bounds[] = {-2998, -2500, -2000, -1500, -1000, -500, 0,
                        500,   1000,  1500,  2000,  2500,  2998};
  const auto lines = CrLfLines(WaterFileBytes("12.75", "-3"));
  for (int i = 0; i < 12; ++i) {
    for (int j = 0; j < 12; ++j) {
      const std::string& line = lines[1 + 12 * i + j];
      SCOPED_TRACE(line);
      EXPECT_TRUE(line[4] != ' ' && line[5] == ' ') << "the first X takes five characters";
      std::istringstream fields(line);
      const int corners[4][2] = {{bounds[i], bounds[j]},
                                 {bounds[i + 1], bounds[j]},
                                 {bounds[i], bounds[j + 1]},
                                 {bounds[i + 1], bounds[j + 1]}};
      for (const auto& corner : corners) {
        int x = 0, y = 0;
        std::string water, zero1, zero2, wave, zero3;
        fields >> x >> y >> water >> zero1 >> zero2 >> wave >> zero3;
        EXPECT_EQ(x, corner[0]);
        EXPECT_EQ(y, corner[1]);
        EXPECT_EQ(water, "12.75");
        EXPECT_EQ(wave, "-3");
        EXPECT_EQ(zero1 + zero2 + zero3, "000");
      }
      std::string flag, rest;
      fields >> flag;
      EXPECT_EQ(flag, "1");
      EXPECT_FALSE(fields >> rest);
    }
  }
}

}  // namespace
}  // namespace tidora
