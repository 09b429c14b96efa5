#include "platform/system/Files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Failure.h"
#include "support/NamedCases.h"
#include "support/Processes.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

using testing::ListFolder;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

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

// A file of `size` bytes read by its ends: up to `startLimit` from the
// start, up to `endLimit` at the end.
struct FileEndsCase : testing::NamedCase {
  std::size_t size;
  std::size_t startLimit;
  std::size_t endLimit;
};

class ReadFileEndsTest : public ::testing::TestWithParam<FileEndsCase> {};

TEST_P(ReadFileEndsTest, GivesTheFirstAndTheLastBytesAndWhereTheLastBegin) {
  const FileEndsCase& c = GetParam();
  ScratchFolder scratch;
  std::string bytes;
  for (std::size_t n = 0; n < c.size; ++n) bytes += static_cast<char>(n * 13 % 251);
  WriteBytes("path.ini", bytes);
  const FileEnds ends = ReadFileEnds("path.ini", c.startLimit, c.endLimit);
  const std::size_t endOffset = c.size > c.endLimit ? c.size - c.endLimit : 0;
  EXPECT_EQ(ends.start, bytes.substr(0, c.startLimit));
  EXPECT_EQ(ends.end, bytes.substr(endOffset));
  EXPECT_EQ(ends.endOffset, endOffset);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadFileEndsTest,
                         ::testing::Values(FileEndsCase{"Empty", 0, 3, 200},
                                           FileEndsCase{"ShorterThanItsStart", 2, 3, 200},
                                           FileEndsCase{"Whole", 100, 3, 200},
                                           FileEndsCase{"AsLongAsItsEnd", 200, 3, 200},
                                           FileEndsCase{"OneByteMore", 201, 3, 200},
                                           FileEndsCase{"Large", 300000, 3, 70000}),
                         testing::kCaseName);

// Windows' attribute bits, as the system gives them, and what a replaced
// file keeps of them.
struct AttributesCase : testing::NamedCase {
  std::uint32_t old;
  std::uint32_t kept;
};

class KeptAttributesTest : public ::testing::TestWithParam<AttributesCase> {};

TEST_P(KeptAttributesTest, KeepsThePlayersMarksAndNothingOfTheFileSystems) {
  EXPECT_EQ(KeptAttributes(GetParam().old), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, KeptAttributesTest,
    ::testing::Values(AttributesCase{"None", 0x0, 0x0},
                      AttributesCase{"Normal", 0x80, 0x0},
                      AttributesCase{"Hidden", 0x2, 0x2},
                      AttributesCase{"System", 0x4, 0x4},
                      AttributesCase{"Archive", 0x20, 0x20},
                      AttributesCase{"NotContentIndexed", 0x2000, 0x2000},
                      AttributesCase{"AllFourMarks", 0x2026, 0x2026},
                      AttributesCase{"ReadOnlyIsRefusedBefore", 0x1 | 0x20, 0x20},
                      AttributesCase{"FolderBit", 0x10 | 0x2, 0x2},
                      AttributesCase{"Temporary", 0x100 | 0x4, 0x4},
                      AttributesCase{"SparseCompressedOffline", 0x200 | 0x800 | 0x1000, 0x0},
                      AttributesCase{"Encrypted", 0x4000 | 0x20, 0x20}),
    testing::kCaseName);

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
    EXPECT_EQ(failure.WhyFailed(), Cause::kWriteProtected);
    EXPECT_FALSE(IsRefusedAccess(failure)) << "no administrator can help here";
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

// What a run killed while writing water.dat left beside it goes with the
// next write of water.dat; nothing else does.
TEST(ReplaceFileTest, RemovesTemporariesAnEarlierRunLeftForTheTarget) {
  ScratchFolder scratch;
  std::filesystem::create_directory("data");
  // Process numbers that no system hands out: beyond Linux's highest, and
  // not a multiple of four on Windows.
  for (const char* name : {"water.dat.tidora-99999999-0.tmp", "water.dat.tidora-4000000001-12.tmp",
                           "water.dat.tidora-x-0.tmp", "water.dat.tidora-784-0.tmp.bak",
                           "water1.dat.tidora-784-0.tmp", "water.dat.bak", "rebuild.dat"}) {
    WriteBytes(std::filesystem::path("data") / name, "alt");
  }
  std::filesystem::create_directory("data/water.dat.tidora-9-9.tmp");
  ReplaceFile("data\\water.dat", "neu");
  EXPECT_EQ(ReadBytes("data/water.dat"), "neu");
  EXPECT_EQ(ListFolder("data"),
            "rebuild.dat\nwater.dat\nwater.dat.bak\nwater.dat.tidora-784-0.tmp.bak\n"
            "water.dat.tidora-9-9.tmp\nwater.dat.tidora-x-0.tmp\nwater1.dat.tidora-784-0.tmp\n");
}

// A helper that has ended must keep its number until its temporary is
// checked: an ended process that is looked up by number cannot be told from
// one that took the number over.
class ReplaceFileBesideAHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto granted = testing::InOwnProcessNumbers([] { return true; });
    if (granted == testing::StepsOutcome::kNoOwnNumbers) {
      GTEST_SKIP() << "no space of process numbers of its own: needs root or user namespaces";
    }
  }

  ScratchFolder scratch;
};

// A Tidora that was killed while it wrote path.ini left its temporary.
TEST_F(ReplaceFileBesideAHelperTest, LeftoversInTheWorkingDirectoryGoToo) {
  EXPECT_EQ(testing::InOwnProcessNumbers([] {
              testing::HelperProcess killed({"--leave-temporary", "path.ini", "made", "60000"});
              if (!testing::WaitForFile("made", std::chrono::seconds(60))) return false;
              killed.Kill();
              const std::string left =
                  "path.ini.tidora-" + std::to_string(killed.Number()) + "-0.tmp";
              EXPECT_EQ(ListFolder("."), "made\n" + left + "\n");
              ReplaceFile("path.ini", "C:\\GTA\r\n");
              return !HasFailure();
            }),
            testing::StepsOutcome::kPassed);
  EXPECT_EQ(ListFolder("."), "made\npath.ini\n");
  EXPECT_EQ(ReadBytes("path.ini"), "C:\\GTA\r\n");
}

// Another Tidora's temporary, while it waits out a short lock before its
// final move, must still be there when that move comes.
TEST(ReplaceFileTest, LeavesTheTemporaryOfAProcessThatStillRuns) {
  ScratchFolder scratch;
  const std::string running = "water.dat.tidora-" + std::to_string(testing::ThisProcessId()) + "-7.tmp";
  WriteBytes(running, "in Arbeit");
  ReplaceFile("water.dat", "neu");
  EXPECT_EQ(ReadBytes(running), "in Arbeit");
  EXPECT_EQ(ListFolder("."), "water.dat\n" + running + "\n");
}

// The same with a real second process, which is then killed as it works.
TEST_F(ReplaceFileBesideAHelperTest, SparesAnotherProcesssTemporaryUntilThatProcessHasEnded) {
  EXPECT_EQ(testing::InOwnProcessNumbers([] {
              testing::HelperProcess other({"--leave-temporary", "water.dat", "made", "60000"});
              if (!testing::WaitForFile("made", std::chrono::seconds(60))) return false;
              const std::string left =
                  "water.dat.tidora-" + std::to_string(other.Number()) + "-0.tmp";
              ReplaceFile("water.dat", "neu");
              EXPECT_EQ(ListFolder("."), "made\nwater.dat\n" + left + "\n");
              other.Kill();
              ReplaceFile("water.dat", "neuer");
              return !HasFailure();
            }),
            testing::StepsOutcome::kPassed);
  EXPECT_EQ(ListFolder("."), "made\nwater.dat\n");
  EXPECT_EQ(ReadBytes("water.dat"), "neuer");
}

TEST(TemporaryFileProcessTest, NamesTheProcessOnlyOfThatTargetsTemporaries) {
  EXPECT_EQ(TemporaryFileProcess("water.dat.tidora-784-0.tmp", "water.dat"), 784u);
  EXPECT_EQ(TemporaryFileProcess("path.ini.tidora-1-99.tmp", "path.ini"), 1u);
  for (const char* other : {"water1.dat.tidora-784-0.tmp", "water.dat.tidora--0.tmp",
                            "water.dat.tidora-784-.tmp", "water.dat.tidora-784.tmp",
                            "water.dat.tidora-7-8-9.tmp", "water.dat",
                            "water.dat.tidora-99999999999999999999999-0.tmp"}) {
    EXPECT_EQ(TemporaryFileProcess(other, "water.dat"), std::nullopt) << other;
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

TEST(FileHoldsTest, ComparesEveryByteAndTheLength) {
  ScratchFolder scratch;
  std::string bytes(200 * 1024, 'a');
  WriteBytes("a.dat", bytes);
  WriteBytes("same.dat", bytes);
  WriteBytes("longer.dat", bytes + "b");
  bytes[150 * 1024] = 'b';
  WriteBytes("other.dat", bytes);
  EXPECT_TRUE(FileHolds("a.dat", std::string(200 * 1024, 'a')));
  EXPECT_FALSE(FileHolds("longer.dat", std::string(200 * 1024, 'a')));
  EXPECT_FALSE(FileHolds("other.dat", std::string(200 * 1024, 'a')));
  EXPECT_FALSE(FileHolds("missing.dat", ""));
  EXPECT_TRUE(FilesHoldTheSameBytes("a.dat", "same.dat"));
  EXPECT_FALSE(FilesHoldTheSameBytes("a.dat", "longer.dat"));
  EXPECT_FALSE(FilesHoldTheSameBytes("longer.dat", "a.dat"));
  EXPECT_FALSE(FilesHoldTheSameBytes("a.dat", "other.dat"));
  EXPECT_FALSE(FilesHoldTheSameBytes("a.dat", "missing.dat"));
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

TEST(PreparedReplacementTest, OnlyACommitTouchesTheTargetAndAnUncommittedOneLeavesNothing) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "alt");
  {
    PreparedReplacement ready = PrepareReplacement("water.dat", "neu");
    EXPECT_EQ(ReadBytes("water.dat"), "alt");
    EXPECT_NE(ListFolder(".").find("water.dat.tidora-"), std::string::npos);
  }
  EXPECT_EQ(ReadBytes("water.dat"), "alt");
  EXPECT_EQ(ListFolder("."), "water.dat\n");
  PreparedReplacement ready = PrepareReplacement("water.dat", "neu");
  ready.Commit();
  EXPECT_EQ(ReadBytes("water.dat"), "neu");
  EXPECT_EQ(ListFolder("."), "water.dat\n");
}

struct StartCheckCase : testing::NamedCase {
  std::size_t size;        // of the source
  std::size_t startBytes;  // what the check asks to see
};

class PrepareCopyStartTest : public ::testing::TestWithParam<StartCheckCase> {};

// The check sees the source's start, and the copy still gets every byte once.
TEST_P(PrepareCopyStartTest, IsSeenByTheCheckAndTheCopyIsWhole) {
  ScratchFolder scratch;
  std::string bytes;
  for (std::size_t n = 0; n < GetParam().size; ++n) bytes += static_cast<char>(n * 7 % 251);
  WriteBytes("rebuild.dat", bytes);
  WriteBytes("water.dat", "alt");
  std::optional<std::string> seen;
  PreparedReplacement ready =
      PrepareCopy("rebuild.dat", "water.dat", Leftovers::kRemove,
                  {GetParam().startBytes, [&](std::string_view start) { seen = start; }});
  EXPECT_EQ(ReadBytes("water.dat"), "alt");
  ready.Commit();
  EXPECT_EQ(seen, bytes.substr(0, GetParam().startBytes));
  EXPECT_EQ(ReadBytes("water.dat"), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PrepareCopyStartTest,
    ::testing::Values(StartCheckCase{{"ShortStartOfALargeFile"}, 300 * 1024, 10},
                      StartCheckCase{{"StartLongerThanAChunk"}, 300 * 1024, 70 * 1024},
                      StartCheckCase{{"StartLongerThanTheFile"}, 3, 100},
                      StartCheckCase{{"EmptyFile"}, 0, 100},
                      StartCheckCase{{"NoStart"}, 1000, 0}),
    testing::kCaseName);

TEST(PrepareCopyTest, AFailureOfTheStartCheckStopsTheCopyBeforeAnythingIsWritten) {
  ScratchFolder scratch;
  WriteBytes("rebuild.dat", "own water");
  WriteBytes("water.dat", "alt");
  const auto refuse = [](std::string_view) {
    throw ContentFailure(Operation::kRead, "rebuild.dat", Cause::kOwnWaterAsStock);
  };
  try {
    PrepareCopy("rebuild.dat", "water.dat", Leftovers::kRemove, {3, refuse});
    FAIL() << "not refused";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.WhyFailed(), Cause::kOwnWaterAsStock);
  }
  EXPECT_EQ(ReadBytes("water.dat"), "alt");
  EXPECT_EQ(ListFolder("."), "rebuild.dat\nwater.dat\n");
}

TEST(ReadSmallFileAtOnceTest, GivesTheBytesUpToTheLimitAndNothingBeyondOrMissing) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "12345");
  EXPECT_EQ(ReadSmallFileAtOnce("water.dat", 5), "12345");
  EXPECT_EQ(ReadSmallFileAtOnce("water.dat", 4), std::nullopt);
  EXPECT_EQ(ReadSmallFileAtOnce("missing.dat", 5), std::nullopt);
  WriteBytes("empty.dat", "");
  EXPECT_EQ(ReadSmallFileAtOnce("empty.dat", 5), "");
}

// A second name of a file keeps the old bytes when the file is replaced by a
// move: the new file is another one. So only a link that is a symbolic link
// or another reparse point can make a stock the water file itself.
TEST(ReplaceFileTest, ASecondNameOfTheTargetKeepsItsOldBytes) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "Original");
  std::filesystem::create_hard_link("water.dat", "rebuild.dat");
  ReplaceFile("water.dat", "neu");
  EXPECT_EQ(ReadBytes("rebuild.dat"), "Original");
  EXPECT_EQ(ReadBytes("water.dat"), "neu");
}

TEST(RemoveFileTest, RemovesAFileAndMissingIsNoFailure) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "x");
  RemoveFile("water.dat");
  EXPECT_EQ(ListFolder("."), "");
  EXPECT_NO_THROW(RemoveFile("water.dat"));
}

// One listing of the folder for several targets: each one's leftovers go,
// and nothing else.
TEST(RemoveLeftoverTemporariesTest, RemovesTheLeftoversOfEveryTargetInTheFolder) {
  ScratchFolder scratch;
  std::filesystem::create_directory("data");
  for (const char* name : {"water.dat.tidora-99999999-0.tmp", "water1.dat.tidora-99999999-3.tmp",
                           "water2.dat.tidora-99999999-0.tmp", "water.dat.bak", "timecyc.dat"}) {
    WriteBytes(std::filesystem::path("data") / name, "alt");
  }
  RemoveLeftoverTemporaries({"data\\water.dat", "data\\water1.dat"});
  EXPECT_EQ(ListFolder("data"), "timecyc.dat\nwater.dat.bak\nwater2.dat.tidora-99999999-0.tmp\n");
  EXPECT_NO_THROW(RemoveLeftoverTemporaries({}));
}

TEST(LookUpFileTest, SaysWhichNameIsASymbolicLinkAndWhichASecondName) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "Original");
  std::filesystem::create_hard_link("water.dat", "second.dat");
  EXPECT_FALSE(LookUpFile("water.dat")->isLink);
  EXPECT_EQ(LookUpFile("water.dat")->size, 8u);
  EXPECT_FALSE(LookUpFile("second.dat")->isLink);
  std::error_code linked;
  std::filesystem::create_symlink(std::filesystem::absolute("water.dat"), "link.dat", linked);
  if (linked) GTEST_SKIP() << "no symbolic links here: " << linked.message();
  const auto link = LookUpFile("link.dat");
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->isLink);
  EXPECT_FALSE(link->isFolder);
}

// A link is looked up as what it leads to: a folder, a read-only file;
// one that leads nowhere is nothing.
TEST(LookUpFileTest, ALinkIsWhatItLeadsTo) {
  namespace fs = std::filesystem;
  ScratchFolder scratch;
  fs::create_directory("data");
  WriteBytes("kept.dat", "Original");
  fs::permissions("kept.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::error_code linked;
  fs::create_directory_symlink(fs::absolute("data"), "to-data", linked);
  if (linked) GTEST_SKIP() << "no symbolic links here: " << linked.message();
  fs::create_symlink(fs::absolute("kept.dat"), "to-kept.dat");
  fs::create_symlink(fs::absolute("gone.dat"), "to-nothing.dat");
  const auto folder = LookUpFile("to-data");
  ASSERT_TRUE(folder);
  EXPECT_TRUE(folder->isFolder);
  EXPECT_TRUE(folder->isLink);
  const auto kept = LookUpFile("to-kept.dat");
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->isFolder);
  EXPECT_TRUE(kept->readOnly);
  EXPECT_EQ(kept->size, 8u);
  EXPECT_FALSE(LookUpFile("to-nothing.dat"));
  fs::permissions("kept.dat", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace tidora
