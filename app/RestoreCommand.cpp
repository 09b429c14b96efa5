#include <string>

#include "app/Commands.h"
#include "app/Messages.h"
#include "app/WriteWaterFiles.h"
#include "gamefolder/FolderFile.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "water/OwnWaterFile.h"
#include "water/WaterFiles.h"

namespace tidora {

namespace {

// Whether water.dat is this program's own already; unreadable counts as not.
bool WaterDatIsOwn(const std::string& gameFolder) {
  try {
    return IsOwnWaterFile(ReadFileBytes(WaterFilePath(gameFolder), kOwnWaterFileStart));
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

void RestoreStockWater(MessageBoxes& boxes) {
  std::string gameFolder;
  std::string stockWater;
  try {
    gameFolder = ReadGameFolder();
    if (!LookUpFile(kStockWaterFileName)) {
      ShowError(boxes, WithBothUnchanged(StockWaterMissing(WaterDatIsOwn(gameFolder))));
      return;
    }
    // Read once for both files; an empty copy would empty both.
    stockWater = ReadFileBytes(kStockWaterFileName);
    if (stockWater.empty()) {
      throw Failure(Operation::kRead, kStockWaterFileName, 0, "").Because(Cause::kEmptyFile);
    }
  } catch (const Failure& failure) {
    ShowError(boxes, WithBothUnchanged(DescribeFailure(failure)));
    return;
  }
  WriteWaterFiles(gameFolder, stockWater, NewWater::kStockWater, boxes);
}

}  // namespace tidora
