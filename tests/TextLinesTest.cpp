#include "platform/system/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/NamedCases.h"

namespace tidora {
namespace {

struct LineEndCase : testing::NamedCase {
  std::string bytes;
  std::vector<std::string_view> lines;
};

class SplitLinesTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(SplitLinesTest, SplitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitLines(GetParam().bytes), GetParam().lines);
}

// Lines about as long as a read chunk, with their ends where a chunk ends.
const std::string kChunkMinusOne(16 * 1024 - 1, 'a');

INSTANTIATE_TEST_SUITE_P(
    LineEnds, SplitLinesTest,
    ::testing::Values(
        LineEndCase{"Empty", "", {}},
        LineEndCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineEndCase{"LfOnly", "a\nb\n", {"a", "b"}},
        LineEndCase{"CrOnly", "a\rb\r", {"a", "b"}},
        LineEndCase{"LfCrIsTwoLines", "a\n\rb", {"a", "", "b"}},
        LineEndCase{"NoEndAtLast", "a\r\nb", {"a", "b"}},
        LineEndCase{"OnlyALineEnd", "\r\n", {""}},
        LineEndCase{"BlankLines", "\r\n\r\nx\r\n", {"", "", "x"}},
        LineEndCase{"CrLfAfterALongLine", kChunkMinusOne + "\r\nb", {kChunkMinusOne, "b"}},
        LineEndCase{"CrAfterALongLine", kChunkMinusOne + "\rb", {kChunkMinusOne, "b"}}),
    testing::kCaseName);

}  // namespace
}  // namespace tidora
