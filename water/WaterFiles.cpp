#include "water/WaterFiles.h"

namespace tidora {

std::string WaterFilePath(const std::string& gameFolder) {
  return gameFolder + std::string(kWaterFileSuffix);
}

std::string SecondWaterFilePath(const std::string& gameFolder) {
  return gameFolder + std::string(kSecondWaterFileSuffix);
}

WaterFilesOutcome ReplaceWaterFiles(const std::string& gameFolder,
                                    const std::function<void(const std::string&)>& write) {
  try {
    write(WaterFilePath(gameFolder));
  } catch (const Failure& failure) {
    return {WaterFilesReplaced::kNeither, failure};
  }
  try {
    write(SecondWaterFilePath(gameFolder));
  } catch (const Failure& failure) {
    return {WaterFilesReplaced::kOnlyWaterDat, failure};
  }
  return {WaterFilesReplaced::kBoth, std::nullopt};
}

}  // namespace tidora
