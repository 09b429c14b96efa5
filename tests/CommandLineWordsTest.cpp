#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommands.h"
#include "app/StatusText.h"
#include "app/TellThePlayer.h"
#include "app/TextTeller.h"
#include "support/FakeRegistry.h"
#include "support/GameFolder.h"
#include "support/NamedCases.h"
#include "support/RecordedBoxes.h"

// The command line has no buttons, fields or picker: what it prints says
// what to do there instead, while the window's sentences stay its own.
namespace tidora {
namespace {

// What only the window has: its buttons' and the picker's captions in
// quotes, and the words for its controls and the picker's question.
const std::vector<std::string> kWindowsOwn = {
    "„Wasserhöhe setzen“", "„rebuild“", "„Spielordner …“", "„about“", "„OK“", "„Abbrechen“",
    "Knopf",              "Feld",      "Fenster",         "lick dann noch einmal",
    "Klick auf",          "Starte Tidora neu"};

std::vector<std::string> WindowsOwnIn(std::string_view text) {
  std::vector<std::string> named;
  for (const std::string& word : kWindowsOwn) {
    if (text.find(word) != std::string_view::npos) named.push_back(word);
  }
  return named;
}

class RecordedOutput final : public ScriptOutput {
 public:
  void Message(std::string_view text) override { all += text; }
  void Failure(std::string_view text) override { all += text; }
  std::string all;
};

const std::string kGame = "C:\\Spiele\\GTA San Andreas";
const std::string kWater = kGame + "\\data\\water.dat";

WaterFilesStopped StoppedAt(const Failure& failure) {
  return {{false, false, failure, false, std::nullopt}, std::nullopt};
}

struct OutcomeCase : testing::NamedCase {
  WritingOutcome outcome;
  WritingCommand command;
  std::string instead;  // what the command line says in the window's place
};

class CommandLineWordsTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(CommandLineWordsTest, NameNothingOnlyTheWindowHasAndSayWhatToDoThere) {
  const OutcomeCase& given = GetParam();
  testing::RecordedBoxes boxes;
  Tell(given.outcome, given.command, boxes, nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // Each case is one where the window names what it has.
  EXPECT_FALSE(WindowsOwnIn(boxes.shown.front().prompt).empty()) << boxes.shown.front().prompt;
  RecordedOutput output;
  TextTeller teller(output);
  Tell(given.outcome, given.command, teller, nullptr, FrontEnd::kCommandLine);
  EXPECT_EQ(WindowsOwnIn(output.all), std::vector<std::string>{}) << output.all;
  EXPECT_NE(output.all.find(given.instead), std::string::npos) << output.all;
}

constexpr const char* kNameIt = "Nenn den Spielordner mit --spielordner PFAD.";
constexpr const char* kAgain = "den Befehl noch einmal ein.";
constexpr auto kSet = WritingCommand::kSetWaterHeight;
constexpr auto kRebuild = WritingCommand::kRestore;

WhatWasDone SetThatKept() {
  WhatWasDone done{};
  done.command = kSet;
  done.waterHeight = "20";
  done.waveHeight = "0.2";
  done.stocksMade = {"rebuild.dat", "rebuild1.dat"};
  done.waterKept = {"water-2.dat"};
  done.workingFolder = "C:\\Tidora";
  return done;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, CommandLineWordsTest,
    ::testing::Values(
        OutcomeCase{"GameFolderGone", NoDataFolder{kGame, false}, kSet, kNameIt},
        OutcomeCase{"NoDataFolder", NoDataFolder{kGame, true}, kRebuild, kNameIt},
        OutcomeCase{"PathIniEmpty",
                    FailedBeforeWriting{ContentFailure(Operation::kRead, "path.ini",
                                                       Cause::kNoGameFolder)},
                    kSet, kNameIt},
        OutcomeCase{"PathIniWithControlCharacter",
                    FailedBeforeWriting{ContentFailure(Operation::kRead, "path.ini",
                                                       Cause::kControlCharacter)},
                    kRebuild, kNameIt},
        OutcomeCase{"PathIniLineTooLong",
                    FailedBeforeWriting{ContentFailure(Operation::kRead, "path.ini",
                                                       Cause::kLineTooLong)},
                    kSet, kNameIt},
        OutcomeCase{"PathIniGone",
                    FailedBeforeWriting{ContentFailure(Operation::kOpen, "path.ini",
                                                       Cause::kPathIniGone)},
                    kSet, kNameIt},
        OutcomeCase{"FolderInTheWay",
                    FailedBeforeWriting{ContentFailure(Operation::kWrite, "rebuild.dat",
                                                       Cause::kFolderInTheWay)},
                    kSet, "Gib dann " + std::string(kAgain)},
        OutcomeCase{"WriteProtectedWhileReplacing",
                    StoppedAt(ContentFailure(Operation::kReplace, kWater, Cause::kWriteProtected)),
                    kRebuild, "Gib dann " + std::string(kAgain)},
        OutcomeCase{"NamedPipe",
                    FailedBeforeWriting{ContentFailure(Operation::kOpen, kWater,
                                                       Cause::kNamedPipe)},
                    kSet, "und gib dann " + std::string(kAgain)},
        OutcomeCase{"Device",
                    FailedBeforeWriting{ContentFailure(Operation::kOpen, kWater, Cause::kDevice)},
                    kRebuild, "und gib dann " + std::string(kAgain)},
        OutcomeCase{"HeldBeforeWriting",
                    FailedBeforeWriting{SystemFailure(Operation::kOpen, kWater, 32),
                                        std::vector<HoldingProgram>{{"GTA: San Andreas",
                                                                     "gta_sa.exe"}}},
                    kSet, "und gib dann " + std::string(kAgain)},
        OutcomeCase{"HeldWhileReplacing",
                    WaterFilesStopped{{true, false,
                                       SystemFailure(Operation::kReplace,
                                                     kGame + "\\data\\water1.dat", 32),
                                       false, std::vector<HoldingProgram>{}},
                                      std::nullopt},
                    kRebuild, "und gib dann " + std::string(kAgain)},
        OutcomeCase{"VirtualStoreCopyInTheWay",
                    ShadowsLeft{{ContentFailure(Operation::kReplace, "C:\\VirtualStore\\water.dat",
                                                Cause::kFolderInTheWay)}},
                    kSet, "Gib dann " + std::string(kAgain)},
        OutcomeCase{"AnotherTidoraWrites", AnotherTidoraWrites{kGame}, kRebuild,
                    "und gib dann " + std::string(kAgain)},
        OutcomeCase{"NoSicherungYet", NoStockToRestore{"C:\\Tidora", false, true, ""}, kRebuild,
                    "beim ersten Aufruf von „tidora set“"},
        OutcomeCase{"NothingChangedYet", NothingChangedYet{"C:\\Tidora"}, kRebuild,
                    "beim ersten Aufruf von „tidora set“"},
        OutcomeCase{"BothHeightsEmpty",
                    HeightsRefused{"", HeightTextProblem::kNotANumber, " ",
                                   HeightTextProblem::kNotANumber},
                    kSet, "Wasserhöhe und Wellenhöhe sind leer. Gib für beide eine Zahl an"},
        OutcomeCase{"WaveHeightEmpty",
                    HeightsRefused{"1", HeightTextProblem::kNone, "",
                                   HeightTextProblem::kNotANumber},
                    kSet, "Die Wellenhöhe ist leer. Gib eine Zahl an, zum Beispiel „0.2“."},
        OutcomeCase{"SetThatKeptStockAndWater", Done{SetThatKept()}, kSet,
                    "Mit „tidora rebuild“ stellst du es daraus wieder her."}),
    testing::kCaseName);

// The status the command line prints when it has no game folder to read.
struct StatusCase : testing::NamedCase {
  std::string windowText;
  std::string commandLineText;
};

class CommandLineStatusWordsTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(CommandLineStatusWordsTest, NamesTheOptionWhereTheWindowNamesItsButton) {
  EXPECT_FALSE(WindowsOwnIn(GetParam().windowText).empty()) << GetParam().windowText;
  EXPECT_EQ(WindowsOwnIn(GetParam().commandLineText), std::vector<std::string>{})
      << GetParam().commandLineText;
  EXPECT_NE(GetParam().commandLineText.find(kNameIt), std::string::npos)
      << GetParam().commandLineText;
}

WaterStatus FolderIn(GameFolderState state) {
  WaterStatus status;
  status.gameFolder = kGame;
  status.folder = state;
  return status;
}

StatusCase Without(const char* name, const Failure& failure) {
  return {name, StatusTextWithoutGameFolder(failure),
          StatusTextWithoutGameFolder(failure, FrontEnd::kCommandLine)};
}

Failure PathIniFault(Cause cause) { return ContentFailure(Operation::kRead, "path.ini", cause); }

StatusCase Of(const char* name, GameFolderState state) {
  return {name, StatusText(FolderIn(state)), StatusText(FolderIn(state), FrontEnd::kCommandLine)};
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, CommandLineStatusWordsTest,
    ::testing::Values(Of("GameFolderMissing", GameFolderState::kMissing),
                      Of("NoDataFolder", GameFolderState::kNoDataFolder),
                      Without("PathIniEmpty", PathIniFault(Cause::kNoGameFolder)),
                      Without("PathIniWithControlCharacter",
                              PathIniFault(Cause::kControlCharacter)),
                      Without("PathIniLineTooLong", PathIniFault(Cause::kLineTooLong)),
                      Without("PathIniGone", PathIniFault(Cause::kPathIniGone)),
                      Without("PathIniUnreadable",
                              SystemFailure(Operation::kRead, "path.ini", 5))),
    testing::kCaseName);

// A game folder whose water nothing has kept yet: its first Sicherung comes
// with the first set, which the command line names as it is typed.
TEST(CommandLineStatusWordsTest, TheFirstSicherungComesWithTheCommandLinesSet) {
  WaterStatus status = FolderIn(GameFolderState::kFound);
  status.waterDat.content = status.water1Dat.content = WaterContent::kNotOwnAndNoStock;
  const std::string window = StatusText(status);
  const std::string commandLine = StatusText(status, FrontEnd::kCommandLine);
  EXPECT_NE(window.find("„Wasserhöhe setzen“"), std::string::npos) << window;
  EXPECT_EQ(WindowsOwnIn(commandLine), std::vector<std::string>{}) << commandLine;
  EXPECT_NE(commandLine.find("Sie entsteht beim ersten „tidora set“."), std::string::npos)
      << commandLine;
}

// The whole run: path.ini names a folder without a data folder.
class CommandLineRunWordsTest : public ::testing::Test, protected testing::GameFolderFixture {};

TEST_F(CommandLineRunWordsTest, AFolderThatIsNoGameFolderIsNamedByTheOption) {
  std::filesystem::remove_all(DataFolder());
  testing::RecordedElevation elevation;
  testing::FakeRegistry registry;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"set", "20", "0.2"}, {"rebuild"}, {"status"}}) {
    RecordedOutput output;
    EXPECT_EQ(RunScript(arguments, output, elevation, {registry, std::nullopt}), 4)
        << output.all;
    EXPECT_EQ(WindowsOwnIn(output.all), std::vector<std::string>{}) << output.all;
    EXPECT_NE(output.all.find(kNameIt), std::string::npos) << output.all;
  }
  EXPECT_FALSE(std::filesystem::exists(DataFolder()));
}

// The window's sentences are what they were: the pictures and the window's
// tests show them.
TEST(WindowWordsTest, TheWindowStillNamesItsButtons) {
  EXPECT_EQ(ChooseTheGameFolderAgain(FrontEnd::kWindow),
            "Wähl den Spielordner mit dem Knopf „Spielordner …“ neu.");
  testing::RecordedBoxes boxes;
  Tell(AnotherTidoraWrites{kGame}, kSet, boxes, nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown.front().prompt,
            "Ein anderes Tidora schreibt gerade die Wasserdateien in " + kGame +
                ".\nWarte, bis es fertig ist, und klick dann noch einmal.\n\nBeide Wasserdateien "
                "sind unverändert.");
}

}  // namespace
}  // namespace tidora
