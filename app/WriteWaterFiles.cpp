#include "app/WriteWaterFiles.h"

#include "platform/Files.h"
#include "water/WaterFiles.h"

namespace tidora {

void WriteWaterFiles(const std::string& gameFolder, std::string_view bytes, NewWater newWater,
                     MessageBoxes& boxes) {
  const WaterFilesOutcome outcome =
      ReplaceWaterFiles(gameFolder, [bytes](const std::string& target) { ReplaceFile(target, bytes); });
  if (outcome.replaced != WaterFilesReplaced::kBoth) {
    ShowError(boxes, WaterFilesNotReplaced(outcome, newWater));
  } else if (newWater == NewWater::kSetSurface) {
    boxes.Show(kWaterHeightSet, BoxKind::kInformation, kWaterHeightSetTitle);
  } else {
    boxes.Show(kStockWaterRestored, BoxKind::kInformation, kStockWaterRestoredTitle);
  }
}

}  // namespace tidora
