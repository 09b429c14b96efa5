#include "water/WaterFiles.h"

#include "platform/system/WindowsPaths.h"

namespace tidora {

std::string DataFolderPath(const std::string& gameFolder) {
  return InFolder(gameFolder, kDataFolderInGameFolder);
}

std::string WaterFilePath(const std::string& gameFolder) {
  return InFolder(gameFolder, kWaterFileInGameFolder);
}

std::string SecondWaterFilePath(const std::string& gameFolder) {
  return InFolder(gameFolder, kSecondWaterFileInGameFolder);
}

}  // namespace tidora
