#include <string>

#include "app/Commands.h"
#include "app/Messages.h"
#include "app/WriteWaterFiles.h"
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
// water.dat is a plain file that this program did not write. An empty one
// holds no water to restore.
void KeepStockWater(const std::string& gameFolder) {
  if (LookUpFile(kStockWaterFileName)) return;
  const std::string waterFile = WaterFilePath(gameFolder);
  const auto found = LookUpFile(waterFile);
  if (!found || found->isFolder) return;
  const std::string start = ReadFileBytes(waterFile, kOwnWaterFileStart);
  if (start.empty() || IsOwnWaterFile(start)) return;
  CopyWholeFile(waterFile, kStockWaterFileName);
}

}  // namespace

void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes) {
  // The game misreads a corner with a text it cannot parse, so such a text
  // must never reach the files.
  const HeightTextProblem waterProblem = CheckHeightText(waterHeight);
  const HeightTextProblem waveProblem = CheckHeightText(waveHeight);
  if (waterProblem != HeightTextProblem::kNone || waveProblem != HeightTextProblem::kNone) {
    ShowError(boxes, UnreadableHeights(waterHeight, waterProblem, waveHeight, waveProblem));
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
  WriteWaterFiles(gameFolder, bytes, NewWater::kSetSurface, boxes);
}

}  // namespace tidora
