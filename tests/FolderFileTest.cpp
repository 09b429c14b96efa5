#include "gamefolder/FolderFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Failure.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

struct FolderFileCase {
  const char* name;
  std::string bytes;
  std::string gameFolder;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FolderFileCase& c, std::ostream* out) { *out << c.name; }

class ReadGameFolderTest : public ::testing::TestWithParam<FolderFileCase> {};

TEST_P(ReadGameFolderTest, ExistsAndReadsItsLastLine) {
  ScratchFolder scratch;
  WriteBytes("path.ini", GetParam().bytes);
  EXPECT_TRUE(FolderFileExists("path.ini"));
  EXPECT_EQ(ReadGameFolder(), GetParam().gameFolder);
  // Nothing stays open: a second read works and the file can be replaced.
  EXPECT_EQ(ReadGameFolder(), GetParam().gameFolder);
  std::filesystem::remove("path.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadGameFolderTest,
    ::testing::Values(
        FolderFileCase{"OneLine", "C:\\Spiele\\GTA San Andreas\r\n",
                       "C:\\Spiele\\GTA San Andreas"},
        FolderFileCase{"LastLineWins", "C:\\alt\r\nD:\\neu\r\n", "D:\\neu"},
        FolderFileCase{"EmptyLastLine", "C:\\alt\r\n\r\n", ""},
        FolderFileCase{"NoLineEnd", "C:\\ohne Ende", "C:\\ohne Ende"},
        FolderFileCase{"ZeroBytes", "", ""},
        FolderFileCase{"SpacesKept", "  C:\\GTA \r\n", "  C:\\GTA "},
        FolderFileCase{"RootFolder", "C:\\\r\n", "C:\\"},
        FolderFileCase{"UnixLineEnds", "C:\\a\nC:\\b\n", "C:\\b"},
        FolderFileCase{"Utf8BehindByteOrderMark", "\xEF\xBB\xBF" "C:\\Игры\r\n",
                       "C:\\Игры"},
        FolderFileCase{"ByteOrderMarkOnly", "\xEF\xBB\xBF", ""},
        FolderFileCase{"LongLine", std::string(40000, 'x') + "\r\nC:\\kurz\r\n",
                       "C:\\kurz"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FolderFileExistsTest, OnlyAPlainFileCounts) {
  ScratchFolder scratch;
  EXPECT_FALSE(FolderFileExists("path.ini"));
  EXPECT_FALSE(FolderFileExists("kein\\ordner\\path.ini"));
  std::filesystem::create_directory("path.ini");
  EXPECT_FALSE(FolderFileExists("path.ini"));
}

TEST(ReadGameFolderFailureTest, AMissingFileIsAFailureNamingIt) {
  ScratchFolder scratch;
  try {
    ReadGameFolder();
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.Path(), "path.ini");
    EXPECT_EQ(failure.WhatFailed(), Operation::kOpen);
    EXPECT_FALSE(failure.SystemMessage().empty());
  }
}

TEST(WriteGameFolderTest, ReplacesTheWholeFileWithOneLine) {
  ScratchFolder scratch;
  WriteBytes("path.ini", "C:\\ein sehr viel längerer alter Ordner\r\nzweite Zeile\r\n");
  WriteGameFolder("D:\\GTA");
  EXPECT_EQ(ReadBytes("path.ini"), "D:\\GTA\r\n");
  WriteGameFolder("");
  EXPECT_EQ(ReadBytes("path.ini"), "\r\n");
  EXPECT_EQ(testing::ListFolder("."), "path.ini\n");
}

TEST(WriteGameFolderTest, AFolderInTheWayIsAFailureAndLeavesNothing) {
  ScratchFolder scratch;
  std::filesystem::create_directory("path.ini");
  EXPECT_THROW(WriteGameFolder("C:\\GTA"), Failure);
  EXPECT_TRUE(std::filesystem::is_directory("path.ini"));
  EXPECT_EQ(testing::ListFolder("."), "path.ini\n");
}

TEST(WriteGameFolderTest, AReadOnlyFileStaysAsItWas) {
  ScratchFolder scratch;
  WriteBytes("path.ini", "C:\\alt\r\n");
  testing::MakeReadOnly("path.ini");
  EXPECT_THROW(WriteGameFolder("C:\\neu"), Failure);
  EXPECT_EQ(ReadBytes("path.ini"), "C:\\alt\r\n");
}

}  // namespace
}  // namespace tidora
