#include "app/RestoreCommand.h"

#include <string>

#include "gamefolder/FolderFile.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "water/WaterFiles.h"

namespace tidora {

void RestoreWater(MessageBoxes& boxes) {
  std::string gameFolder;
  try {
    gameFolder = ReadGameFolder();
    if (!LookUpFile(kStockWaterFileName)) {
      ShowUntouchedError(
          boxes,
          "rebuild.dat fehlt im Arbeitsordner des Programms.\n"
          "Die Datei entsteht beim ersten Klick auf „Wasserhöhe setzen“: dann "
          "wird die water.dat des Spiels als rebuild.dat gesichert.");
      return;
    }
  } catch (const Failure& failure) {
    ShowUntouchedError(boxes, failure);
    return;
  }
  const auto copy = [](const std::string& target) {
    CopyWholeFile(kStockWaterFileName, target);
  };
  if (ReplaceWaterFiles(gameFolder, copy, "wieder den Originalstand", boxes)) {
    // Exactly this text, its spelling included: players know the prompt.
    boxes.Show("Wasserhöhe wurde auf Originalstand zurückgestzt!", kInformationBox,
               "Rebuild");
  }
}

}  // namespace tidora
