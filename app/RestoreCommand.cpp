#include <string>

#include "app/Commands.h"
#include "app/Messages.h"
#include "gamefolder/FolderFile.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "water/WaterFiles.h"

namespace tidora {

void RestoreStockWater(MessageBoxes& boxes) {
  std::string gameFolder;
  try {
    gameFolder = ReadGameFolder();
    if (!LookUpFile(kStockWaterFileName)) {
      ShowError(boxes, WithBothUnchanged(StockWaterMissing()));
      return;
    }
  } catch (const Failure& failure) {
    ShowError(boxes, WithBothUnchanged(DescribeFailure(failure)));
    return;
  }
  const WaterFilesOutcome outcome = ReplaceWaterFiles(gameFolder, [](const std::string& target) {
    CopyWholeFile(kStockWaterFileName, target);
  });
  if (outcome.replaced != WaterFilesReplaced::kBoth) {
    ShowError(boxes, WaterFilesNotReplaced(outcome, NewWater::kStockWater));
    return;
  }
  boxes.Show(kStockWaterRestored, BoxKind::kInformation, kStockWaterRestoredTitle);
}

}  // namespace tidora
