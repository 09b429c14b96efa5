#include "water/SetWaterHeight.h"

#include <string>
#include <vector>

#include "gamefolder/FolderFile.h"
#include "platform/Failure.h"
#include "platform/FailureReport.h"
#include "platform/TextFile.h"
#include "water/StockWaterFile.h"
#include "water/WaterFileLines.h"
#include "water/WaterFiles.h"
#include "water/WaterHeightText.h"

namespace tidora {

void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes) {
  // The game misreads a corner with a text it cannot parse, so such a text
  // must never reach the files.
  if (auto message = UnreadableHeightMessage(waterHeight, waveHeight)) {
    ShowError(boxes, *message);
    return;
  }
  std::string gameFolder;
  try {
    gameFolder = ReadGameFolder();
    KeepStockWaterFile(gameFolder);
  } catch (const Failure& failure) {
    ShowUntouchedError(boxes, failure);
    return;
  }
  const std::vector<std::string> lines = WaterFileLines(waterHeight, waveHeight);
  const auto write = [&lines](const std::string& target) {
    OutputTextFile file(target);
    for (const std::string& line : lines) file.PrintLine(line);
    file.Close();
  };
  if (ReplaceWaterFiles(gameFolder, write, "die neue Wasseroberfläche", boxes)) {
    boxes.Show("Wasserhöhe wurde gesetzt!", kInformationBox, "Fertig!");
  }
}

}  // namespace tidora
