#include "app/Commands.h"

#include <functional>
#include <optional>
#include <string>

#include "app/Messages.h"
#include "gamefolder/PathIni.h"
#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "water/OwnWaterFile.h"
#include "water/WaterFileBytes.h"
#include "water/WaterFiles.h"
#include "water/WaterHeightText.h"

namespace tidora {

namespace {

struct WaterFilePaths {
  std::string waterDat;
  std::string water1Dat;
};

// Whether water.dat is this program's own already; unreadable counts as not.
bool IsOwnWaterDat(const std::string& waterDat) {
  try {
    return IsOwnWaterFile(ReadFileBytes(waterDat, kOwnWaterFileStartBytes));
  } catch (const Failure&) {
    return false;
  }
}

// Before the game's water.dat is first replaced, its copy is kept as the
// stock water for "rebuild": when the working directory has none yet and
// water.dat is a plain file that this program did not write. An empty one
// holds no water to restore.
void KeepStockWater(const std::string& waterDat) {
  if (LookUpFile(kStockWaterFileName)) return;
  const auto found = LookUpFile(waterDat);
  if (!found || found->isFolder) return;
  const std::string start = ReadFileBytes(waterDat, kOwnWaterFileStartBytes);
  if (start.empty() || IsOwnWaterFile(start)) return;
  CopyWholeFile(waterDat, kStockWaterFileName);
}

// water.dat first, then water1.dat; stops at the first failure and says how
// far it got.
WaterFilesOutcome ReplaceWaterFiles(const WaterFilePaths& paths, std::string_view bytes) {
  try {
    ReplaceFile(paths.waterDat, bytes);
  } catch (const Failure& failure) {
    return {WaterFilesReplaced::kNeither, failure};
  }
  try {
    ReplaceFile(paths.water1Dat, bytes);
  } catch (const Failure& failure) {
    return {WaterFilesReplaced::kOnlyWaterDat, failure};
  }
  return {WaterFilesReplaced::kBoth, std::nullopt};
}

// What a writing command does before its first write: the bytes for both
// water files, or nothing when it has told the player why it stops. A
// Failure here leaves both files as they were.
using Preparation = std::function<std::optional<std::string>(const WaterFilePaths&)>;

// The part both writing commands share: the game folder read, the command
// prepared, both water files replaced, and the player told how it ended.
void RunWritingCommand(WritingCommand command, const Preparation& prepare, MessageBoxes& boxes) {
  WaterFilePaths paths;
  std::optional<std::string> bytes;
  try {
    const std::string gameFolder = ReadGameFolder();
    paths = {WaterFilePath(gameFolder), SecondWaterFilePath(gameFolder)};
    bytes = prepare(paths);
  } catch (const Failure& failure) {
    ShowError(boxes, WithBothUnchanged(DescribeFailure(failure)));
    return;
  }
  if (!bytes) return;
  const WaterFilesOutcome outcome = ReplaceWaterFiles(paths, *bytes);
  if (outcome.replaced != WaterFilesReplaced::kBoth) {
    ShowError(boxes, WaterFilesNotReplaced(outcome, command));
  } else if (command == WritingCommand::kSetWaterHeight) {
    boxes.Show(kWaterHeightSet, BoxKind::kInformation, kWaterHeightSetTitle);
  } else {
    boxes.Show(kStockWaterRestored, BoxKind::kInformation, kStockWaterRestoredTitle);
  }
}

}  // namespace

void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes) {
  // The game misreads a corner with a text it cannot parse, so such a text
  // must never reach the files. The check admits only ASCII, which every
  // code page writes as it is.
  const HeightTextProblem waterProblem = CheckHeightText(waterHeight);
  const HeightTextProblem waveProblem = CheckHeightText(waveHeight);
  if (waterProblem != HeightTextProblem::kNone || waveProblem != HeightTextProblem::kNone) {
    ShowError(boxes, UnreadableHeights(waterHeight, waterProblem, waveHeight, waveProblem));
    return;
  }
  RunWritingCommand(
      WritingCommand::kSetWaterHeight,
      [&](const WaterFilePaths& paths) -> std::optional<std::string> {
        KeepStockWater(paths.waterDat);
        return WaterFileBytes(waterHeight, waveHeight);
      },
      boxes);
}

void RestoreStockWater(MessageBoxes& boxes) {
  RunWritingCommand(
      WritingCommand::kRestore,
      [&](const WaterFilePaths& paths) -> std::optional<std::string> {
        if (!LookUpFile(kStockWaterFileName)) {
          ShowError(boxes, WithBothUnchanged(StockWaterMissing(IsOwnWaterDat(paths.waterDat))));
          return std::nullopt;
        }
        // Read once for both files; an empty copy would empty both.
        std::string stockWater = ReadFileBytes(kStockWaterFileName);
        if (stockWater.empty()) {
          throw ContentFailure(Operation::kRead, kStockWaterFileName, kEmptyWaterFile);
        }
        return stockWater;
      },
      boxes);
}

void ShowAbout(MessageBoxes& boxes) {
  boxes.Show(kAboutCredit, BoxKind::kInformation, kAboutTitle);
}

}  // namespace tidora
