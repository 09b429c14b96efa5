#include "gamefolder/InstalledGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamefolder/KeyValues.h"
#include "support/FakeRegistry.h"
#include "support/NamedCases.h"
#include "support/ScratchFolder.h"
#include "support/SymbolicLinks.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

struct FolderCase : testing::NamedCase {
  std::string text;
  std::optional<std::string> folder;
};

class PlainFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PlainFolderTest, TakesOnlyAbsoluteFoldersWithPlainSteps) {
  EXPECT_EQ(PlainFolder(GetParam().text), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlainFolderTest,
    ::testing::Values(
        FolderCase{"AsWindowsWritesIt", "C:\\Spiele\\GTA San Andreas",
                   "C:\\Spiele\\GTA San Andreas"},
        FolderCase{"AsSteamWritesIt", "c:/program files (x86)/steam",
                   "C:\\program files (x86)\\steam"},
        FolderCase{"ClosingBackslashes", "D:\\SteamLibrary\\\\", "D:\\SteamLibrary"},
        FolderCase{"DriveRoot", "e:\\", "E:\\"},
        FolderCase{"DriveRootBySlash", "e:/", "E:\\"},
        FolderCase{"NetworkShare", "\\\\nas\\spiele\\GTA", "\\\\nas\\spiele\\GTA"},
        FolderCase{"NetworkShareAlone", "\\\\nas\\spiele", "\\\\nas\\spiele\\"},
        FolderCase{"NetworkShareAloneWithItsBackslash", "\\\\nas\\spiele\\\\",
                   "\\\\nas\\spiele\\"},
        FolderCase{"Umlauts", "D:\\Spiele von Jürgen", "D:\\Spiele von Jürgen"},
        FolderCase{"Empty", "", std::nullopt},
        FolderCase{"Relative", "Spiele\\GTA", std::nullopt},
        FolderCase{"DotRelative", ".\\GTA", std::nullopt},
        FolderCase{"CurrentFolderOfADrive", "C:Spiele", std::nullopt},
        FolderCase{"DriveAlone", "C:", std::nullopt},
        FolderCase{"RootOfTheCurrentDrive", "\\Spiele", std::nullopt},
        FolderCase{"NoLetter", "1:\\Spiele", std::nullopt},
        FolderCase{"ServerWithoutShare", "\\\\nas", std::nullopt},
        FolderCase{"ServerWithEmptyShare", "\\\\nas\\\\x", std::nullopt},
        FolderCase{"DevicePath", "\\\\?\\C:\\Spiele", std::nullopt},
        FolderCase{"DeviceNamespace", "\\\\.\\C:\\Spiele", std::nullopt},
        FolderCase{"ClimbsOut", "C:\\Spiele\\..\\Windows", std::nullopt},
        FolderCase{"DotStep", "C:\\Spiele\\.\\GTA", std::nullopt},
        FolderCase{"EmptyStep", "C:\\Spiele\\\\GTA", std::nullopt},
        FolderCase{"SecondDrive", "C:\\Spiele\\D:\\GTA", std::nullopt},
        FolderCase{"Quote", "C:\\Spiele\\\"GTA\"", std::nullopt},
        FolderCase{"Wildcard", "C:\\Spiele\\GTA?", std::nullopt},
        FolderCase{"Pipe", "C:\\Spiele|GTA", std::nullopt},
        FolderCase{"LineEnd", "C:\\Spiele\r\n", std::nullopt},
        FolderCase{"Tab", "C:\\Spiele\tGTA", std::nullopt},
        FolderCase{"Nul", std::string("C:\\Spiele\0GTA", 13), std::nullopt},
        FolderCase{"C1Control", "C:\\Spiele\xC2\x85GTA", std::nullopt},
        FolderCase{"LineSeparator", "C:\\Spiele\xE2\x80\xA8GTA", std::nullopt}),
    testing::kCaseName);

class ExePathTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ExePathTest, GivesTheFolderOfGtaSaExe) {
  EXPECT_EQ(GameFolderFromExePath(GetParam().text), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExePathTest,
    ::testing::Values(
        FolderCase{"AsTheInstallerWritesIt",
                   "\"C:\\Program Files (x86)\\Rockstar Games\\GTA San Andreas\\gta_sa.exe\"",
                   "C:\\Program Files (x86)\\Rockstar Games\\GTA San Andreas"},
        FolderCase{"WithoutQuotes", "D:\\Spiele\\GTA San Andreas\\gta_sa.exe",
                   "D:\\Spiele\\GTA San Andreas"},
        FolderCase{"SpacesAround", "  \"D:\\GTA\\gta_sa.exe\" ", "D:\\GTA"},
        FolderCase{"AnyCase", "\"D:\\GTA\\GTA_SA.EXE\"", "D:\\GTA"},
        FolderCase{"OnADrivesRoot", "\"D:\\gta_sa.exe\"", "D:\\"},
        FolderCase{"OnAShare", "\\\\nas\\spiele\\gta_sa.exe", "\\\\nas\\spiele\\"},
        FolderCase{"TheLauncherEditionsProgram", "\"D:\\GTA\\gta-sa.exe\"", "D:\\GTA"},
        FolderCase{"TheLauncherEditionsProgramInAnyCase", "D:\\GTA\\GTA-SA.EXE", "D:\\GTA"},
        FolderCase{"Slashes", "\"D:/Spiele/GTA San Andreas/gta_sa.exe\"",
                   "D:\\Spiele\\GTA San Andreas"},
        FolderCase{"SlashesAndBackslashes", "D:\\Spiele/GTA\\gta-sa.exe", "D:\\Spiele\\GTA"},
        FolderCase{"SlashesOnADrivesRoot", "d:/gta_sa.exe", "D:\\"},
        // As a downgrader writes it: the game folder itself.
        FolderCase{"TheFolderQuoted", "\"D:\\GTA\"", "D:\\GTA"},
        FolderCase{"TheFolder", "D:\\Spiele\\GTA San Andreas", "D:\\Spiele\\GTA San Andreas"},
        FolderCase{"TheFolderWithClosingBackslash", "\"D:\\GTA\\\"", "D:\\GTA"},
        FolderCase{"TheFolderWithSlashes", "D:/Spiele/GTA/", "D:\\Spiele\\GTA"},
        FolderCase{"TheFolderADrivesRoot", "\"D:\\\"", "D:\\"},
        FolderCase{"TheFolderNamedLikeABackup", "\"D:\\GTA\\gta_sa.exe.bak\"",
                   "D:\\GTA\\gta_sa.exe.bak"},
        FolderCase{"AnotherProgram", "\"D:\\GTA\\samp.exe\"", std::nullopt},
        FolderCase{"AnotherProgramInAnyCase", "D:\\GTA\\Launcher.EXE", std::nullopt},
        FolderCase{"ANameLikeTheGamesProgram", "\"D:\\GTA\\gta_sa_.exe\"", std::nullopt},
        FolderCase{"OneQuote", "\"D:\\GTA\\gta_sa.exe", std::nullopt},
        FolderCase{"OneQuoteBeforeTheFolder", "\"D:\\GTA", std::nullopt},
        FolderCase{"OneQuoteAfterTheFolder", "D:\\GTA\"", std::nullopt},
        FolderCase{"ExeAlone", "gta_sa.exe", std::nullopt},
        FolderCase{"RelativeFolder", "\"GTA\\gta_sa.exe\"", std::nullopt},
        FolderCase{"TheFolderRelative", "\"GTA San Andreas\"", std::nullopt},
        FolderCase{"TheFolderOfTheCurrentDrive", "\"D:GTA\"", std::nullopt},
        FolderCase{"ClimbingFolder", "\"D:\\GTA\\..\\gta_sa.exe\"", std::nullopt},
        FolderCase{"TheFolderClimbing", "\"D:\\GTA\\..\"", std::nullopt},
        FolderCase{"ControlCharacter", "\"D:\\G\nTA\\gta_sa.exe\"", std::nullopt},
        FolderCase{"TheFolderWithAControlCharacter", "D:\\G\tTA", std::nullopt},
        FolderCase{"QuotesAlone", "\"\"", std::nullopt},
        FolderCase{"Empty", "", std::nullopt}),
    testing::kCaseName);

struct ProgramNameCase : testing::NamedCase {
  std::string programName;
  bool isTheGames;
};

class GameProgramNameTest : public ::testing::TestWithParam<ProgramNameCase> {};

TEST_P(GameProgramNameTest, IsEitherOfTheGamesNamesInAnyCase) {
  EXPECT_EQ(IsGameProgramName(GetParam().programName), GetParam().isTheGames);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GameProgramNameTest,
    ::testing::Values(ProgramNameCase{"TheCdEditions", "gta_sa.exe", true},
                      ProgramNameCase{"TheLauncherEditions", "gta-sa.exe", true},
                      ProgramNameCase{"Capitals", "GTA_SA.EXE", true},
                      ProgramNameCase{"MixedCase", "Gta-Sa.Exe", true},
                      ProgramNameCase{"WithoutHyphen", "gtasa.exe", false},
                      ProgramNameCase{"WithASpace", "gta sa.exe", false},
                      ProgramNameCase{"WithoutExtension", "gta_sa", false},
                      ProgramNameCase{"Longer", "gta_sa.exe.bak", false},
                      ProgramNameCase{"SpaceAfter", "gta-sa.exe ", false},
                      ProgramNameCase{"WithItsFolder", "GTA\\gta_sa.exe", false},
                      ProgramNameCase{"AnotherGame", "gta-vc.exe", false},
                      ProgramNameCase{"Empty", "", false}),
    testing::kCaseName);

class InstallLocationTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(InstallLocationTest, GivesTheFolder) {
  EXPECT_EQ(FolderFromInstallLocation(GetParam().text), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(
    Values, InstallLocationTest,
    ::testing::Values(
        FolderCase{"Plain", "C:\\Program Files\\Rockstar Games\\Grand Theft Auto San Andreas",
                   "C:\\Program Files\\Rockstar Games\\Grand Theft Auto San Andreas"},
        FolderCase{"Quoted", "\"C:\\Spiele\\GTA San Andreas\"", "C:\\Spiele\\GTA San Andreas"},
        FolderCase{"QuotedWithClosingBackslash", "\"C:\\Spiele\\GTA\\\"", "C:\\Spiele\\GTA"},
        FolderCase{"ClosingBackslash", "C:\\Spiele\\GTA\\", "C:\\Spiele\\GTA"},
        FolderCase{"Relative", "GTA San Andreas", std::nullopt},
        FolderCase{"QuoteInside", "\"C:\\Spiele\"\\GTA", std::nullopt},
        FolderCase{"Empty", "\"\"", std::nullopt}),
    testing::kCaseName);

// Where the Rockstar Games Launcher's uninstall entry may be: by its
// number in the 32-bit and the 64-bit view of HKLM, and by the game's name.
const std::string kLauncherEntry32 =
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "{D417C96A-FCC7-4590-A1BB-FAF73F5BC98E}";
const std::string kLauncherEntry64 =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "{D417C96A-FCC7-4590-A1BB-FAF73F5BC98E}";
const std::string kLauncherEntryByName =
    "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "Grand Theft Auto: San Andreas";

// A made-up player's machine: the registry as a fake, the folders it names
// in the scratch folder.
class InstalledGameTest : public ::testing::Test {
 protected:
  // A game folder, with its data folder when `withData`.
  std::string Game(const std::string& folder, bool withData = true) {
    fs::create_directories(testing::PathOnDisk(folder + (withData ? "\\data" : "")));
    return folder;
  }

  void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(testing::PathOnDisk(path).parent_path());
    testing::WriteBytes(testing::PathOnDisk(path), bytes);
  }

  // Steam in `steam`, with the game in `library` as `installDir`.
  void Steam(const std::string& steamPath, const std::string& steam, const std::string& library,
             const std::string& installDir) {
    registry.Set(RegistryRoot::kCurrentUser, "Software\\Valve\\Steam", "SteamPath", steamPath);
    std::string escaped;
    for (const char c : library) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    Write(steam + "\\steamapps\\libraryfolders.vdf",
          "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + escaped + "\"\n\t}\n}\n");
    Write(library + "\\steamapps\\appmanifest_12120.acf",
          "\"AppState\"\n{\n\t\"appid\"\t\t\"12120\"\n\t\"installdir\"\t\t\"" + installDir +
              "\"\n}\n");
  }

  void CdInstaller(const std::string& exePath) {
    registry.Set(RegistryRoot::kLocalMachine,
                 "SOFTWARE\\WOW6432Node\\Rockstar Games\\GTA San Andreas\\Installation", "ExePath",
                 exePath);
  }

  void RockstarLauncher(const std::string& installLocation,
                        const std::string& key = kLauncherEntry32) {
    registry.Set(RegistryRoot::kLocalMachine, key, "InstallLocation", installLocation);
  }

  testing::ScratchFolder scratch;
  const std::string root = testing::AbsoluteScratchRoot(testing::Utf8(scratch.Path()));
  testing::FakeRegistry registry;
};

// Steam writes its own folder with forward slashes, in lower case.
std::string AsSteamPath(std::string folder) {
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder;
}

TEST_F(InstalledGameTest, NothingRecordedIsNothingFound) {
  EXPECT_EQ(InstalledGameFolder(registry), std::nullopt);
}

TEST_F(InstalledGameTest, SteamsLibraryWithTheManifestHasTheGame) {
  const std::string game =
      Game(root + "\\Bibliothek\\steamapps\\common\\Grand Theft Auto San Andreas");
  Steam(AsSteamPath(root + "\\steam"), root + "\\steam", root + "\\Bibliothek",
        "Grand Theft Auto San Andreas");
  EXPECT_EQ(InstalledGameFolder(registry), game);
}

TEST_F(InstalledGameTest, TheCdInstallersExePathNamesTheGame) {
  const std::string game = Game(root + "\\Rockstar Games\\GTA San Andreas");
  CdInstaller("\"" + game + "\\gta_sa.exe\"");
  EXPECT_EQ(InstalledGameFolder(registry), game);
}

TEST_F(InstalledGameTest, TheRockstarLaunchersUninstallEntryNamesTheGame) {
  const std::string game = Game(root + "\\Rockstar Games\\Grand Theft Auto San Andreas");
  RockstarLauncher(game + "\\");
  EXPECT_EQ(InstalledGameFolder(registry), game);
}

TEST_F(InstalledGameTest, TheCdInstallersExePathMayNameTheFolderItself) {
  const std::string game = Game(root + "\\Spiele\\GTA San Andreas");
  CdInstaller("\"" + game + "\"");
  EXPECT_EQ(InstalledGameFolder(registry), game);
}

TEST_F(InstalledGameTest, TheCdInstallersExePathMayNameTheLauncherEditionsProgram) {
  const std::string game = Game(root + "\\Rockstar Games\\Grand Theft Auto San Andreas");
  std::string exePath = game + "\\gta-sa.exe";
  std::replace(exePath.begin(), exePath.end(), '\\', '/');
  CdInstaller(exePath);
  EXPECT_EQ(InstalledGameFolder(registry), game);
}

struct LauncherCase : testing::NamedCase {
  const std::string* key;
  std::string before, after;  // around the folder in InstallLocation
};

class InstalledGameLauncherTest : public InstalledGameTest,
                                  public ::testing::WithParamInterface<LauncherCase> {};

TEST_P(InstalledGameLauncherTest, TheUninstallEntryNamesTheGame) {
  const std::string game = Game(root + "\\Rockstar Games\\Grand Theft Auto San Andreas");
  RockstarLauncher(GetParam().before + game + GetParam().after, *GetParam().key);
  EXPECT_EQ(InstalledGameFolder(registry), game);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InstalledGameLauncherTest,
    ::testing::Values(LauncherCase{"ByNumberIn32Bits", &kLauncherEntry32, "", ""},
                      LauncherCase{"ByNumberIn32BitsQuoted", &kLauncherEntry32, "\"", "\""},
                      LauncherCase{"ByNumberIn32BitsQuotedWithBackslash", &kLauncherEntry32,
                                   "\"", "\\\""},
                      LauncherCase{"ByNumberIn64Bits", &kLauncherEntry64, "", "\\"},
                      LauncherCase{"ByNumberIn64BitsQuoted", &kLauncherEntry64, " \"", "\" "},
                      LauncherCase{"ByName", &kLauncherEntryByName, "", "\\"},
                      LauncherCase{"ByNameQuoted", &kLauncherEntryByName, "\"", "\""}),
    testing::kCaseName);

// Each of the launcher's entries is asked until one names a game folder.
TEST_F(InstalledGameTest, TheLaunchersEntriesAreAskedInTurn) {
  const std::string game32 = Game(root + "\\Launcher32");
  const std::string game64 = Game(root + "\\Launcher64");
  const std::string gameByName = Game(root + "\\LauncherByName");
  RockstarLauncher(gameByName, kLauncherEntryByName);
  RockstarLauncher(root + "\\fehlt", kLauncherEntry64);
  RockstarLauncher("\"" + root + "\\fehlt auch\"", kLauncherEntry32);
  EXPECT_EQ(InstalledGameFolder(registry), gameByName);
  RockstarLauncher("\"" + game64 + "\"", kLauncherEntry64);
  EXPECT_EQ(InstalledGameFolder(registry), game64);
  RockstarLauncher(game32, kLauncherEntry32);
  EXPECT_EQ(InstalledGameFolder(registry), game32);
}

TEST_F(InstalledGameTest, SteamComesFirstThenTheCdThenTheLauncher) {
  const std::string steamGame = Game(root + "\\steam\\steamapps\\common\\GTA SA");
  const std::string cdGame = Game(root + "\\CD");
  const std::string launcherGame = Game(root + "\\Launcher");
  RockstarLauncher(launcherGame);
  EXPECT_EQ(InstalledGameFolder(registry), launcherGame);
  CdInstaller("\"" + cdGame + "\\gta_sa.exe\"");
  EXPECT_EQ(InstalledGameFolder(registry), cdGame);
  Steam(AsSteamPath(root + "\\steam"), root + "\\steam", root + "\\steam", "GTA SA");
  EXPECT_EQ(InstalledGameFolder(registry), steamGame);
}

TEST_F(InstalledGameTest, AFoundFolderWithoutDataGivesWayToTheNext) {
  Game(root + "\\steam\\steamapps\\common\\GTA SA", false);
  Steam(AsSteamPath(root + "\\steam"), root + "\\steam", root + "\\steam", "GTA SA");
  CdInstaller("\"" + root + "\\fehlt\\gta_sa.exe\"");
  const std::string launcherGame = Game(root + "\\Launcher");
  RockstarLauncher(launcherGame);
  EXPECT_EQ(InstalledGameFolder(registry), launcherGame);
}

// Each case's folders and records below the scratch root: game folders with
// their data folder, symbolic links to folders, the game in Steam's own
// library by its installdir, the CD installer's ExePath and the Rockstar
// Games Launcher's InstallLocation (each left out when empty); and every
// game folder found, in order.
struct AllFoundCase : testing::NamedCase {
  std::vector<std::string> folders;
  std::vector<std::pair<std::string, std::string>> links;  // link, folder it leads to
  std::string steamInstallDir;
  std::string cdExePath;
  std::string launcherLocation;
  std::vector<std::string> found;
};

class InstalledGameFoldersTest : public InstalledGameTest,
                                 public ::testing::WithParamInterface<AllFoundCase> {
 protected:
  testing::LinksOfThisTest links;
};

TEST_P(InstalledGameFoldersTest, FindsEveryGameFolderOnceInTheOrderOfThePlaces) {
  const AllFoundCase& given = GetParam();
  for (const std::string& folder : given.folders) Game(root + "\\" + folder);
  for (const auto& [link, folder] : given.links) {
    testing::MakeSymbolicLink(
        root + "\\" + link, testing::Utf8(fs::absolute(testing::PathOnDisk(root + "\\" + folder))));
  }
  if (!given.steamInstallDir.empty()) {
    Steam(AsSteamPath(root + "\\steam"), root + "\\steam", root + "\\steam",
          given.steamInstallDir);
  }
  if (!given.cdExePath.empty()) CdInstaller("\"" + root + "\\" + given.cdExePath + "\"");
  if (!given.launcherLocation.empty()) RockstarLauncher(root + "\\" + given.launcherLocation);
  std::vector<std::string> expected;
  for (const std::string& folder : given.found) expected.push_back(root + "\\" + folder);
  EXPECT_EQ(InstalledGameFolders(registry), expected);
  EXPECT_EQ(InstalledGameFoldersWithin(registry, std::chrono::seconds(60)), expected);
  // The window's first start takes the first of them.
  EXPECT_EQ(InstalledGameFolder(registry),
            expected.empty() ? std::nullopt : std::optional(expected.front()));
}

const std::string kSteamGame = "steam\\steamapps\\common\\GTA SA";

INSTANTIATE_TEST_SUITE_P(
    Records, InstalledGameFoldersTest,
    ::testing::Values(
        AllFoundCase{"NoneRecorded", {}, {}, "", "", "", {}},
        AllFoundCase{"NoneWithADataFolder", {}, {}, "GTA SA", "CD\\gta_sa.exe", "Launcher", {}},
        AllFoundCase{"OneOnTheCd", {"CD"}, {}, "", "CD\\gta_sa.exe", "", {"CD"}},
        AllFoundCase{"TwoDifferent", {kSteamGame, "Launcher"}, {}, "GTA SA", "", "Launcher",
                     {kSteamGame, "Launcher"}},
        AllFoundCase{"ThreeDifferent", {kSteamGame, "CD", "Launcher"}, {}, "GTA SA",
                     "CD\\gta-sa.exe", "Launcher\\", {kSteamGame, "CD", "Launcher"}},
        AllFoundCase{"OneWithoutDataBetweenTwo", {kSteamGame, "Launcher"}, {}, "GTA SA",
                     "CD\\gta_sa.exe", "Launcher", {kSteamGame, "Launcher"}},
        AllFoundCase{"OneFolderThroughTwoRecords", {"Spiel"}, {}, "", "Spiel\\gta_sa.exe",
                     "Spiel\\", {"Spiel"}},
        AllFoundCase{"SteamsFolderRecordedByTheLauncherToo", {kSteamGame}, {}, "GTA SA", "",
                     kSteamGame, {kSteamGame}},
        // Only Windows finds the second spelling; elsewhere it is no folder.
        AllFoundCase{"TwoSpellingsByCase", {"Spiel"}, {}, "", "Spiel\\gta_sa.exe", "SPIEL",
                     {"Spiel"}},
        AllFoundCase{"ThroughALinkAndItsFolder", {"Spiel"}, {{"Link", "Spiel"}}, "",
                     "Spiel\\gta_sa.exe", "Link", {"Spiel"}},
        AllFoundCase{"NamedAsFirstFound", {"Spiel"}, {{"Link", "Spiel"}}, "",
                     "Link\\gta_sa.exe", "Spiel", {"Link"}},
        AllFoundCase{"ALinkToAnotherFolderIsAnother", {"Spiel", "Zweites"}, {{"Link", "Zweites"}},
                     "", "Spiel\\gta_sa.exe", "Link", {"Spiel", "Link"}}),
    testing::kCaseName);

struct BrokenSteamCase : testing::NamedCase {
  std::string steamPath;  // after the scratch root, or whole when it starts with "!"
  std::string libraryFolders;
  std::string manifest;
};

class InstalledGameBrokenSteamTest : public InstalledGameTest,
                                     public ::testing::WithParamInterface<BrokenSteamCase> {};

// The game with its data folder is there, but what leads to it is broken:
// nothing is found, and the CD's game, recorded too, is.
TEST_P(InstalledGameBrokenSteamTest, IsNotFound) {
  Game(root + "\\steam\\steamapps\\common\\GTA SA");
  const std::string cdGame = Game(root + "\\CD");
  const BrokenSteamCase& broken = GetParam();
  registry.Set(RegistryRoot::kCurrentUser, "Software\\Valve\\Steam", "SteamPath",
               broken.steamPath.starts_with("!") ? broken.steamPath.substr(1)
                                                 : AsSteamPath(root + broken.steamPath));
  Write(root + "\\steam\\steamapps\\libraryfolders.vdf", broken.libraryFolders);
  Write(root + "\\steam\\steamapps\\appmanifest_12120.acf", broken.manifest);
  EXPECT_EQ(InstalledGameFolder(registry), std::nullopt);
  CdInstaller("\"" + cdGame + "\\gta_sa.exe\"");
  EXPECT_EQ(InstalledGameFolder(registry), cdGame);
}

const std::string kGoodManifest = "\"AppState\" { \"installdir\" \"GTA SA\" }";

INSTANTIATE_TEST_SUITE_P(
    Broken, InstalledGameBrokenSteamTest,
    ::testing::Values(
        BrokenSteamCase{"SteamPathRelative", "!steam", "", kGoodManifest},
        BrokenSteamCase{"SteamPathEmpty", "!", "", kGoodManifest},
        BrokenSteamCase{"SteamPathWithControlCharacter", "\\steam\n", "", kGoodManifest},
        BrokenSteamCase{"SteamPathElsewhere", "\\nirgends", "", kGoodManifest},
        BrokenSteamCase{"ManifestBroken", "\\steam", "",
                        "\"AppState\" { \"installdir\" \"GTA SA\""},
        BrokenSteamCase{"ManifestClimbsOut", "\\steam", "",
                        "\"AppState\" { \"installdir\" "
                        "\"..\\\\steam\\\\steamapps\\\\common\\\\GTA SA\" }"},
        BrokenSteamCase{"ManifestEmpty", "\\steam", "", ""},
        BrokenSteamCase{"ManifestTooLarge", "\\steam", "",
                        kGoodManifest + std::string(kLargestKeyValuesFile, ' ')}),
    testing::kCaseName);

}  // namespace
}  // namespace tidora
