#include "platform/system/LocalPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/NamedCases.h"
#include "support/ScratchFolder.h"
#ifdef _WIN32
#include "support/FileTricks_win32.h"
#endif

namespace tidora {
namespace {

namespace fs = std::filesystem;

struct PathCase : testing::NamedCase {
  std::string path;
  std::optional<PathFault> fault;
};

class LocalFullPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LocalFullPathTest, RefusesOnlyWhatCanSteerAPath) {
  EXPECT_EQ(FaultOfLocalFullPath(GetParam().path), GetParam().fault);
  EXPECT_EQ(IsLocalFullPath(GetParam().path), !GetParam().fault);
}

// More than 300 characters: no limit of a path's length is this check's.
const std::string kLongPath = [] {
  std::string path = "C:\\Spiele";
  for (int n = 0; n < 30; ++n) path += "\\Ordner" + std::to_string(1000 + n);
  return path;
}();

INSTANTIATE_TEST_SUITE_P(
    Passing, LocalFullPathTest,
    ::testing::Values(
        PathCase{{"DriveRoot"}, "C:\\", std::nullopt},
        PathCase{{"SmallDriveLetter"}, "d:\\Spiele", std::nullopt},
        PathCase{{"TrailingBackslash"}, "C:\\Spiele\\", std::nullopt},
        PathCase{{"SpacesAndBrackets"}, "C:\\Program Files (x86)\\Rockstar Games", std::nullopt},
        PathCase{{"LeadingSpaceAndDot"}, "C:\\ Spiele\\.GTA", std::nullopt},
        PathCase{{"DotsInside"}, "C:\\Spiele\\a..b\\GTA.SA", std::nullopt},
        PathCase{{"Umlauts"}, "C:\\Benutzer\\Jürgen\\Größe", std::nullopt},
        PathCase{{"NextLine"}, "C:\\Spiele\\a\u0085b", std::nullopt},
        PathCase{{"LineSeparator"}, "C:\\Spiele\\a\u2028b", std::nullopt},
        PathCase{{"ParagraphSeparator"}, "C:\\Spiele\\a\u2029b", std::nullopt},
        PathCase{{"OtherC1Control"}, "C:\\Spiele\\a\u009Bb", std::nullopt},
        PathCase{{"FullWidthColon"}, "C:\\Spiele\\a\uFF1Ab", std::nullopt},
        PathCase{{"OutsideTheBasicPlane"}, "C:\\Spiele\\\U0001F3AE", std::nullopt},
        PathCase{{"NamesThatOnlyStartLikeDevices"}, "C:\\CONSOLE\\NULL\\COM10\\LPT\\AUXILIAR",
                 std::nullopt},
        PathCase{{"DeviceNameWithSomethingBeforeIt"}, "C:\\xNUL\\a.CON", std::nullopt},
        PathCase{{"Long"}, kLongPath, std::nullopt}),
    testing::kCaseName);

INSTANTIATE_TEST_SUITE_P(
    Refused, LocalFullPathTest,
    ::testing::Values(
        PathCase{{"Empty"}, "", PathFault::kRelative},
        PathCase{{"Relative"}, "Spiele\\GTA", PathFault::kRelative},
        PathCase{{"DigitForADrive"}, "1:\\Spiele", PathFault::kRelative},
        PathCase{{"UmlautForADrive"}, "Ä:\\Spiele", PathFault::kRelative},
        PathCase{{"RootOfTheCurrentDrive"}, "\\Spiele\\GTA", PathFault::kRelativeToCurrentDrive},
        PathCase{{"RootOfTheCurrentDriveWithASlash"}, "/Spiele",
                 PathFault::kRelativeToCurrentDrive},
        PathCase{{"DriveAlone"}, "C:", PathFault::kRelativeToDriveFolder},
        PathCase{{"DrivesCurrentFolder"}, "C:Spiele", PathFault::kRelativeToDriveFolder},
        PathCase{{"Share"}, "\\\\server\\share\\", PathFault::kNetworkPath},
        PathCase{{"ShareWithSlashes"}, "//server/share", PathFault::kNetworkPath},
        PathCase{{"ShareWithMixedSeparators"}, "\\/server\\share", PathFault::kNetworkPath},
        PathCase{{"LongPathPrefix"}, "\\\\?\\C:\\Spiele", PathFault::kDevicePath},
        PathCase{{"LongPathShare"}, "\\\\?\\UNC\\server\\share", PathFault::kDevicePath},
        PathCase{{"GlobalRoot"}, "\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\x",
                 PathFault::kDevicePath},
        PathCase{{"Pipe"}, "\\\\.\\pipe\\tidora", PathFault::kDevicePath},
        PathCase{{"PipeWithSlashes"}, "//./pipe/tidora", PathFault::kDevicePath},
        PathCase{{"DeviceNamespaceAlone"}, "\\\\.", PathFault::kDevicePath},
        PathCase{{"SystemNamespace"}, "\\??\\C:\\Spiele", PathFault::kDevicePath},
        PathCase{{"SlashAfterTheDrive"}, "C:/Spiele", PathFault::kForbiddenCharacter},
        PathCase{{"SlashInside"}, "C:\\Spiele/GTA", PathFault::kForbiddenCharacter},
        PathCase{{"Stream"}, "C:\\Spiele\\GTA:x", PathFault::kForbiddenCharacter},
        PathCase{{"FolderAsItsIndex"}, "C:\\Spiele::$INDEX_ALLOCATION\\GTA",
                 PathFault::kForbiddenCharacter},
        PathCase{{"Wildcard"}, "C:\\Spiele\\*", PathFault::kForbiddenCharacter},
        PathCase{{"QuestionMark"}, "C:\\Spiele\\a?b", PathFault::kForbiddenCharacter},
        PathCase{{"Quote"}, "C:\\Spiele\\a\"b", PathFault::kForbiddenCharacter},
        PathCase{{"Pipes"}, "C:\\Spiele\\a|b", PathFault::kForbiddenCharacter},
        PathCase{{"AngleBrackets"}, "C:\\Spiele\\<a>", PathFault::kForbiddenCharacter},
        PathCase{{"Up"}, "C:\\Benutzer\\Jürgen\\..\\..\\Windows", PathFault::kRelativeName},
        PathCase{{"UpAtTheEnd"}, "C:\\Spiele\\..", PathFault::kRelativeName},
        PathCase{{"Here"}, "C:\\Spiele\\.\\GTA", PathFault::kRelativeName},
        PathCase{{"TwoBackslashesInside"}, "C:\\Spiele\\\\GTA", PathFault::kRelativeName},
        PathCase{{"TwoBackslashesAtTheEnd"}, "C:\\Spiele\\\\", PathFault::kRelativeName},
        PathCase{{"TwoBackslashesAfterTheDrive"}, "C:\\\\", PathFault::kRelativeName},
        PathCase{{"TrailingDot"}, "C:\\Spiele.\\GTA", PathFault::kTrailingDotOrSpace},
        PathCase{{"TrailingDotAtTheEnd"}, "C:\\Spiele\\GTA.", PathFault::kTrailingDotOrSpace},
        PathCase{{"ThreeDots"}, "C:\\...", PathFault::kTrailingDotOrSpace},
        PathCase{{"TrailingSpace"}, "C:\\Spiele \\GTA", PathFault::kTrailingDotOrSpace},
        PathCase{{"Nul"}, "C:\\Spiele\\NUL\\GTA", PathFault::kDeviceName},
        PathCase{{"NulWithAnExtension"}, "C:\\Spiele\\nul.txt", PathFault::kDeviceName},
        PathCase{{"AuxWithASpaceBeforeTheExtension"}, "C:\\aux .dat", PathFault::kDeviceName},
        PathCase{{"Con"}, "C:\\Con", PathFault::kDeviceName},
        PathCase{{"Prn"}, "C:\\PRN", PathFault::kDeviceName},
        PathCase{{"SerialPort"}, "C:\\COM1", PathFault::kDeviceName},
        PathCase{{"SerialPortZero"}, "C:\\com0", PathFault::kDeviceName},
        PathCase{{"SerialPortSuperscript"}, "C:\\COM\u00B9", PathFault::kDeviceName},
        PathCase{{"PrinterPortNine"}, "C:\\LPT9.log", PathFault::kDeviceName},
        PathCase{{"PrinterPortSuperscript"}, "C:\\LPT\u00B3", PathFault::kDeviceName},
        PathCase{{"ConsoleInput"}, "C:\\CONIN$", PathFault::kDeviceName},
        PathCase{{"ConsoleOutput"}, "C:\\conout$", PathFault::kDeviceName},
        PathCase{{"Tab"}, "C:\\Spiele\\a\tb", PathFault::kControlCharacter},
        PathCase{{"LineFeed"}, "C:\\Spiele\\GTA\n", PathFault::kControlCharacter},
        PathCase{{"Delete"}, "C:\\Spiele\\a\x7F" "b", PathFault::kControlCharacter},
        PathCase{{"NulCharacter"}, std::string("C:\\Spiele\\a\0b", 13),
                 PathFault::kControlCharacter},
        PathCase{{"ControlBeforeAShare"}, "\\\\server\\a\x01", PathFault::kControlCharacter},
        PathCase{{"Latin1Byte"}, "C:\\M\xFCll", PathFault::kNotUtf8},
        PathCase{{"LoneSurrogate"}, "C:\\a\xED\xA0\x80", PathFault::kNotUtf8},
        // A lenient reader makes a slash of it, and of the path another one.
        PathCase{{"OverlongSlash"}, "C:\\Spiele\xC0\xAF..\xC0\xAF" "Windows", PathFault::kNotUtf8}),
    testing::kCaseName);

class PosixFullPathTest : public ::testing::TestWithParam<PathCase> {};

// The same names as in a local full path, after POSIX's root.
TEST_P(PosixFullPathTest, TakesTheRootAndNamesAsWindowsAllowsThem) {
  EXPECT_EQ(FaultOfPosixFullPath(GetParam().path), GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PosixFullPathTest,
    ::testing::Values(
        PathCase{{"Root"}, "/", std::nullopt},
        PathCase{{"Folder"}, "/tmp/Tidora", std::nullopt},
        PathCase{{"TrailingSlash"}, "/tmp/Tidora/", std::nullopt},
        PathCase{{"NextLineAndLineSeparator"}, "/tmp/a\u0085b/c\u2028d", std::nullopt},
        PathCase{{"Empty"}, "", PathFault::kRelative},
        PathCase{{"Relative"}, "tmp/Tidora", PathFault::kRelative},
        PathCase{{"DriveLetter"}, "C:\\Spiele", PathFault::kRelative},
        PathCase{{"Share"}, "//server/share", PathFault::kNetworkPath},
        PathCase{{"Device"}, "//./pipe/tidora", PathFault::kDevicePath},
        PathCase{{"TwoSlashesInside"}, "/tmp//Tidora", PathFault::kRelativeName},
        PathCase{{"Up"}, "/tmp/../etc", PathFault::kRelativeName},
        // The file boundary makes a separator of it.
        PathCase{{"BackslashInAName"}, "/tmp/a\\b", PathFault::kForbiddenCharacter},
        PathCase{{"Colon"}, "/tmp/a:b", PathFault::kForbiddenCharacter},
        PathCase{{"TrailingDot"}, "/tmp/GTA.", PathFault::kTrailingDotOrSpace},
        PathCase{{"DeviceName"}, "/tmp/NUL", PathFault::kDeviceName},
        PathCase{{"Tab"}, "/tmp/a\tb", PathFault::kControlCharacter},
        PathCase{{"Latin1Byte"}, "/tmp/M\xFCll", PathFault::kNotUtf8}),
    testing::kCaseName);

// What this system hands a copy with administrator rights: Windows' local
// full paths on both, POSIX's own full paths on POSIX only.
struct HandedFolderCase : testing::NamedCase {
  std::string path;
  std::optional<PathFault> onWindows;
  std::optional<PathFault> onPosix;
};

class HandedFolderTest : public ::testing::TestWithParam<HandedFolderCase> {};

TEST_P(HandedFolderTest, IsThisSystemsFullPath) {
#ifdef _WIN32
  EXPECT_EQ(FaultOfHandedFolder(GetParam().path), GetParam().onWindows);
#else
  EXPECT_EQ(FaultOfHandedFolder(GetParam().path), GetParam().onPosix);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Folders, HandedFolderTest,
    ::testing::Values(
        HandedFolderCase{{"DriveLetter"}, "C:\\Spiele\\a\u2028b", std::nullopt, std::nullopt},
        HandedFolderCase{{"PosixFolder"}, "/tmp/a\u0085b", PathFault::kRelativeToCurrentDrive,
                         std::nullopt},
        HandedFolderCase{{"PosixFolderWithATrailingDot"}, "/tmp/GTA.",
                         PathFault::kRelativeToCurrentDrive, PathFault::kTrailingDotOrSpace},
        HandedFolderCase{{"BackslashRoot"}, "\\x\\", PathFault::kRelativeToCurrentDrive,
                         PathFault::kRelativeToCurrentDrive},
        HandedFolderCase{{"Share"}, "\\\\server\\share\\", PathFault::kNetworkPath,
                         PathFault::kNetworkPath},
        HandedFolderCase{{"ShareWithSlashes"}, "//server/share", PathFault::kNetworkPath,
                         PathFault::kNetworkPath},
        HandedFolderCase{{"LongPathPrefix"}, "\\\\?\\C:\\Spiele", PathFault::kDevicePath,
                         PathFault::kDevicePath},
        HandedFolderCase{{"Relative"}, "Spiele", PathFault::kRelative, PathFault::kRelative}),
    testing::kCaseName);

// Names that Windows lets a player give a folder: each is made by the
// system here, and passes.
struct NameCase : testing::NamedCase {
  std::string folder;
};

class AllowedNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AllowedNameTest, AFolderTheSystemMakesPasses) {
  testing::ScratchFolder scratch;
  const fs::path made = scratch.Path() / testing::PathFromUtf8(GetParam().folder);
  ASSERT_TRUE(fs::create_directory(made));
  ASSERT_EQ(testing::ListFolder(scratch.Path()), GetParam().folder + "\n");
  EXPECT_EQ(FaultOfName(GetParam().folder), std::nullopt);
  EXPECT_TRUE(IsLocalFullPath("C:\\Spiele\\" + GetParam().folder + "\\data"));
#ifdef _WIN32
  const std::string path = testing::Utf8(made);
  EXPECT_EQ(FaultOfLocalFullPath(path), std::nullopt) << path;
  // Windows reads it as it is written, at a path's end and inside it.
  EXPECT_EQ(testing::FullPathAsTheSystemReadsIt(path), path);
  EXPECT_EQ(testing::FullPathAsTheSystemReadsIt(path + "\\data"), path + "\\data");
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Names, AllowedNameTest,
    ::testing::Values(NameCase{{"NextLine"}, "Spiele\u0085GTA"},
                      NameCase{{"LineSeparator"}, "Spiele\u2028GTA"},
                      NameCase{{"ParagraphSeparator"}, "Spiele\u2029GTA"},
                      NameCase{{"OtherC1Control"}, "Spiele\u0090GTA"},
                      NameCase{{"Umlauts"}, "Größe"},
                      NameCase{{"LeadingSpace"}, " GTA"},
                      NameCase{{"LeadingDot"}, ".GTA"},
                      NameCase{{"DotsInside"}, "a..b"},
                      NameCase{{"DeviceNameInside"}, "xNULx"},
                      NameCase{{"OutsideTheBasicPlane"}, "\U0001F3AE"}),
    testing::kCaseName);

TEST(FaultOfNameTest, ASeparatorIsNoPartOfAName) {
  EXPECT_EQ(FaultOfName("a\\b"), PathFault::kForbiddenCharacter);
  EXPECT_EQ(FaultOfName("a/b"), PathFault::kForbiddenCharacter);
  EXPECT_EQ(FaultOfName(""), PathFault::kRelativeName);
  EXPECT_EQ(FaultOfName("water.dat"), std::nullopt);
}

#ifdef _WIN32
// The reason for each refused name, from the system itself: it reads the
// name otherwise at a path's end than inside it, or otherwise than written.
class SystemReadsOtherwiseTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SystemReadsOtherwiseTest, AtThePathsEndOrInside) {
  const std::string folder = "C:\\Spiele\\" + GetParam().folder;
  EXPECT_NE(FaultOfName(GetParam().folder), std::nullopt);
  const bool asWritten = testing::FullPathAsTheSystemReadsIt(folder) == folder &&
                         testing::FullPathAsTheSystemReadsIt(folder + "\\x") == folder + "\\x";
  EXPECT_FALSE(asWritten) << testing::FullPathAsTheSystemReadsIt(folder) << " / "
                          << testing::FullPathAsTheSystemReadsIt(folder + "\\x");
}

// COM0, LPT0 and the superscripts are devices on Windows, not under Wine.
INSTANTIATE_TEST_SUITE_P(
    Names, SystemReadsOtherwiseTest,
    ::testing::Values(NameCase{{"Up"}, ".."}, NameCase{{"Here"}, "."},
                      NameCase{{"TrailingDot"}, "GTA."}, NameCase{{"TwoTrailingDots"}, "GTA.."},
                      NameCase{{"TrailingSpace"}, "GTA "}, NameCase{{"DotAndSpace"}, "GTA. "},
                      NameCase{{"Nul"}, "NUL"}, NameCase{{"NulWithAnExtension"}, "nul.txt"},
                      NameCase{{"Con"}, "con"}, NameCase{{"Aux"}, "AUX"},
                      NameCase{{"Prn"}, "PRN"}, NameCase{{"SerialPort"}, "COM1"},
                      NameCase{{"PrinterPort"}, "lpt9"}, NameCase{{"ConsoleInput"}, "CONIN$"}),
    testing::kCaseName);
#endif

}  // namespace
}  // namespace tidora
