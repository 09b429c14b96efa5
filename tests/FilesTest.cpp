#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/Failure.h"
#include "platform/TextLines.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

using testing::ListFolder;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

struct LineEndCase {
  const char* name;
  std::string bytes;
  std::vector<std::string_view> lines;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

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
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadFileBytesTest, ReadsAllOrNoMoreThanTheLimit) {
  ScratchFolder scratch;
  std::string bytes;
  for (int n = 0; n < 200 * 1024; ++n) bytes += static_cast<char>(n * 7 % 256);
  WriteBytes("in.dat", bytes);
  EXPECT_EQ(ReadFileBytes("in.dat"), bytes);
  EXPECT_EQ(ReadFileBytes("in.dat", 70000), bytes.substr(0, 70000));
  EXPECT_EQ(ReadFileBytes("in.dat", 0), "");
  WriteBytes("empty.dat", "");
  EXPECT_EQ(ReadFileBytes("empty.dat"), "");
}

TEST(ReplaceFileTest, WritesTheBytesAndLeavesNoTemporaryFile) {
  ScratchFolder scratch;
  ReplaceFile("out.txt", "processed\r\n\r\nzweite\r\n");
  EXPECT_EQ(ReadBytes("out.txt"), "processed\r\n\r\nzweite\r\n");
  WriteBytes("old.txt", std::string(200 * 1024, 'o'));
  ReplaceFile("old.txt", "kurz");
  EXPECT_EQ(ReadBytes("old.txt"), "kurz");
  EXPECT_EQ(ListFolder("."), "old.txt\nout.txt\n");
}

TEST(ReplaceFileTest, AReadOnlyTargetIsRefusedAndKept) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "stock");
  testing::MakeReadOnly("water.dat");
  try {
    ReplaceFile("water.dat", "neu");
    FAIL() << "a read-only file was replaced";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Path(), "water.dat");
    EXPECT_EQ(failure.WhatFailed(), Operation::kReplace);
  }
  EXPECT_EQ(ReadBytes("water.dat"), "stock");
  EXPECT_EQ(ListFolder("."), "water.dat\n");
}

TEST(ReplaceFileTest, AMissingFolderIsAFailureNamingTheTarget) {
  ScratchFolder scratch;
  try {
    ReplaceFile("fehlt\\water.dat", "neu");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Path(), "fehlt\\water.dat");
    EXPECT_FALSE(failure.SystemMessage().empty());
  }
}

TEST(ReplaceFileTest, AFolderInTheWayLeavesItAndNoTemporaryFile) {
  ScratchFolder scratch;
  std::filesystem::create_directory("water.dat");
  EXPECT_THROW(ReplaceFile("water.dat", "neu"), Failure);
  EXPECT_TRUE(std::filesystem::is_directory("water.dat"));
  EXPECT_EQ(ListFolder("."), "water.dat\n");
}

TEST(CopyWholeFileTest, CopiesEveryByteOverTheDestination) {
  ScratchFolder scratch;
  std::string bytes;
  for (int n = 0; n < 300 * 1024; ++n) bytes += static_cast<char>(n * 7 % 256);
  WriteBytes("rebuild.dat", bytes);
  WriteBytes("water.dat", "alt");
  CopyWholeFile("rebuild.dat", "water.dat");
  EXPECT_EQ(ReadBytes("water.dat"), bytes);
  EXPECT_EQ(ListFolder("."), "rebuild.dat\nwater.dat\n");
}

TEST(CopyWholeFileTest, AMissingSourceLeavesTheDestination) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "alt");
  try {
    CopyWholeFile("rebuild.dat", "water.dat");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Path(), "rebuild.dat");
  }
  EXPECT_EQ(ReadBytes("water.dat"), "alt");
  EXPECT_EQ(ListFolder("."), "water.dat\n");
}

}  // namespace
}  // namespace tidora
