#include <string>

#include "app/Commands.h"
#include "app/Messages.h"
#include "gamefolder/FolderFile.h"
#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "water/OwnWaterFile.h"
#include "water/WaterFileLines.h"
#include "water/WaterFiles.h"
#include "water/WaterHeightText.h"

namespace tidora {

namespace {

// Before the game's water.dat is first replaced, its copy is kept as the
// stock water for "rebuild": when the working directory has none yet and
// water.dat is a plain file that this program did not write.
void KeepStockWater(const std::string& gameFolder) {
  if (LookUpFile(kStockWaterFileName)) return;
  const std::string waterFile = WaterFilePath(gameFolder);
  const auto found = LookUpFile(waterFile);
  if (!found || found->isFolder || IsOwnWaterFile(ReadFileBytes(waterFile, kOwnWaterFileStart))) {
    return;
  }
  CopyWholeFile(waterFile, kStockWaterFileName);
}

}  // namespace

void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes) {
  // The game misreads a corner with a text it cannot parse, so such a text
  // must never reach the files.
  const bool waterReadable = IsReadableNumber(waterHeight);
  const bool waveReadable = IsReadableNumber(waveHeight);
  if (!waterReadable || !waveReadable) {
    ShowError(boxes, UnreadableHeights(waterHeight, waterReadable, waveHeight, waveReadable));
    return;
  }
  std::string gameFolder;
  std::string bytes;
  try {
    gameFolder = ReadGameFolder();
    KeepStockWater(gameFolder);
    const std::string target = WaterFilePath(gameFolder);
    bytes = WaterFileBytes(ToSystemCodePage(waterHeight, target),
                           ToSystemCodePage(waveHeight, target));
  } catch (const Failure& failure) {
    ShowError(boxes, WithBothUnchanged(DescribeFailure(failure)));
    return;
  }
  const WaterFilesOutcome outcome = ReplaceWaterFiles(
      gameFolder, [&bytes](const std::string& target) { ReplaceFile(target, bytes); });
  if (outcome.replaced != WaterFilesReplaced::kBoth) {
    ShowError(boxes, WaterFilesNotReplaced(outcome, NewWater::kSetSurface));
    return;
  }
  boxes.Show(kWaterHeightSet, BoxKind::kInformation, kWaterHeightSetTitle);
}

}  // namespace tidora
