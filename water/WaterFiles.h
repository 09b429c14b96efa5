#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Failure.h"
#include "platform/MessageBoxes.h"

namespace tidora {

// Appended to the game folder as they are: the folder is never normalised.
inline constexpr std::string_view kWaterFileSuffix = "\\data\\water.dat";
inline constexpr std::string_view kSecondWaterFileSuffix = "\\data\\water1.dat";

// The game's own water surface, kept in the working directory for "rebuild".
inline constexpr const char* kStockWaterFileName = "rebuild.dat";

std::string WaterFilePath(const std::string& gameFolder);
std::string SecondWaterFilePath(const std::string& gameFolder);

// Replaces water.dat, then water1.dat, each through `write(target)`. True
// when both hold their new content. Otherwise the error box has named the
// file and said what both now hold: `newContent` is how the box describes
// what a replaced water.dat holds ("die neue Wasseroberfläche").
bool ReplaceWaterFiles(const std::string& gameFolder,
                       const std::function<void(const std::string&)>& write,
                       std::string_view newContent, MessageBoxes& boxes);

// The error box for a failure before either water file was touched.
void ShowUntouchedError(MessageBoxes& boxes, const Failure& failure);
void ShowUntouchedError(MessageBoxes& boxes, const std::string& reason);

}  // namespace tidora
