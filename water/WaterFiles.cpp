#include "water/WaterFiles.h"

#include "platform/FailureReport.h"

namespace tidora {

namespace {

constexpr std::string_view kBothUnchanged = "water.dat und water1.dat sind unverändert.";

}  // namespace

std::string WaterFilePath(const std::string& gameFolder) {
  return gameFolder + std::string(kWaterFileSuffix);
}

std::string SecondWaterFilePath(const std::string& gameFolder) {
  return gameFolder + std::string(kSecondWaterFileSuffix);
}

bool ReplaceWaterFiles(const std::string& gameFolder,
                       const std::function<void(const std::string&)>& write,
                       std::string_view newContent, MessageBoxes& boxes) {
  try {
    write(WaterFilePath(gameFolder));
  } catch (const Failure& failure) {
    ShowUntouchedError(boxes, failure);
    return false;
  }
  try {
    write(SecondWaterFilePath(gameFolder));
  } catch (const Failure& failure) {
    ShowError(boxes, DescribeFailure(failure) + "\n\nwater.dat hat schon " +
                         std::string(newContent) + ", water1.dat ist unverändert.");
    return false;
  }
  return true;
}

void ShowUntouchedError(MessageBoxes& boxes, const Failure& failure) {
  ShowUntouchedError(boxes, DescribeFailure(failure));
}

void ShowUntouchedError(MessageBoxes& boxes, const std::string& reason) {
  ShowError(boxes, reason + "\n\n" + std::string(kBothUnchanged));
}

}  // namespace tidora
