#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

using testing::ListFolder;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

std::vector<std::string> ReadAllLines(const std::string& path) {
  InputTextFile file(path);
  std::vector<std::string> lines;
  while (!file.AtEnd()) lines.push_back(file.ReadLine());
  return lines;
}

struct LineEndCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class InputTextFileTest : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(InputTextFileTest, SplitsLinesAtEveryKindOfLineEnd) {
  ScratchFolder scratch;
  WriteBytes("in.txt", GetParam().bytes);
  EXPECT_EQ(ReadAllLines("in.txt"), GetParam().lines);
}

// The reader fills its buffer 16 KiB at a time; these lines put a line end
// across that boundary.
const std::string kChunkMinusOne(16 * 1024 - 1, 'a');

INSTANTIATE_TEST_SUITE_P(
    LineEnds, InputTextFileTest,
    ::testing::Values(
        LineEndCase{"Empty", "", {}},
        LineEndCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
        LineEndCase{"LfOnly", "a\nb\n", {"a", "b"}},
        LineEndCase{"CrOnly", "a\rb\r", {"a", "b"}},
        LineEndCase{"LfCrIsTwoLines", "a\n\rb", {"a", "", "b"}},
        LineEndCase{"NoEndAtLast", "a\r\nb", {"a", "b"}},
        LineEndCase{"OnlyALineEnd", "\r\n", {""}},
        LineEndCase{"BlankLines", "\r\n\r\nx\r\n", {"", "", "x"}},
        LineEndCase{"CrLfAcrossTheBuffer", kChunkMinusOne + "\r\nb",
                    {kChunkMinusOne, "b"}},
        LineEndCase{"CrAtTheBufferEnd", kChunkMinusOne + "\rb", {kChunkMinusOne, "b"}},
        LineEndCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputTextFileTest, WritesCrLfAfterEveryLineOnClose) {
  ScratchFolder scratch;
  OutputTextFile file("out.txt");
  file.PrintLine("processed");
  file.PrintLine("");
  file.PrintLine("zweite");
  EXPECT_FALSE(std::filesystem::exists("out.txt")) << "written before Close";
  file.Close();
  EXPECT_EQ(ReadBytes("out.txt"), "processed\r\n\r\nzweite\r\n");
  EXPECT_EQ(ListFolder("."), "out.txt\n");
}

TEST(OutputTextFileTest, AFileNeverClosedLeavesTheOldContentAndNoTrace) {
  ScratchFolder scratch;
  WriteBytes("out.txt", "alt\r\n");
  {
    OutputTextFile file("out.txt");
    file.PrintLine(std::string(200 * 1024, 'n'));  // more than the write buffer
  }
  EXPECT_EQ(ReadBytes("out.txt"), "alt\r\n");
  EXPECT_EQ(ListFolder("."), "out.txt\n");
}

TEST(OutputTextFileTest, ByteOrderMarkFormStartsWithIt) {
  ScratchFolder scratch;
  OutputTextFile file("out.txt", TextEncoding::kUtf8WithByteOrderMark);
  file.PrintLine("C:\\Игры");
  file.Close();
  EXPECT_EQ(ReadBytes("out.txt"), "\xEF\xBB\xBF" "C:\\Игры\r\n");
  EXPECT_EQ(ReadAllLines("out.txt"), std::vector<std::string>{"C:\\Игры"});
}

TEST(ReplacementFileTest, AReadOnlyTargetIsRefusedAndKept) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "stock");
  testing::MakeReadOnly("water.dat");
  try {
    ReplacementFile file("water.dat");
    FAIL() << "a read-only file was opened for replacing";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Path(), "water.dat");
    EXPECT_EQ(failure.Operation(), "ersetzt");
  }
  EXPECT_EQ(ReadBytes("water.dat"), "stock");
  EXPECT_EQ(ListFolder("."), "water.dat\n");
}

TEST(ReplacementFileTest, AMissingFolderIsAFailureNamingTheTarget) {
  ScratchFolder scratch;
  try {
    ReplacementFile file("fehlt\\water.dat");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Path(), "fehlt\\water.dat");
    EXPECT_FALSE(failure.SystemMessage().empty());
  }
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
