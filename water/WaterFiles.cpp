#include "water/WaterFiles.h"

namespace tidora {

namespace {

// A drive's root ends in a backslash already: "Z:\" gives "Z:\data\water.dat".
std::string InGameFolder(const std::string& gameFolder, std::string_view suffix) {
  if (gameFolder.ends_with('\\')) suffix.remove_prefix(1);
  return gameFolder + std::string(suffix);
}

}  // namespace

std::string WaterFilePath(const std::string& gameFolder) {
  return InGameFolder(gameFolder, kWaterFileSuffix);
}

std::string SecondWaterFilePath(const std::string& gameFolder) {
  return InGameFolder(gameFolder, kSecondWaterFileSuffix);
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
