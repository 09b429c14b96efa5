#pragma once

#include <string>
#include <string_view>

#include "platform/system/Failure.h"

namespace tidora {

// Inside the game folder, which is never normalised otherwise.
inline constexpr std::string_view kWaterFileInGameFolder = "data\\water.dat";
inline constexpr std::string_view kSecondWaterFileInGameFolder = "data\\water1.dat";

// The game's stock water surface, kept in the working directory for "rebuild".
inline constexpr const char* kStockWaterFileName = "rebuild.dat";

// A water file that must hold water is empty; path.ini's causes lie below.
inline constexpr Cause kEmptyWaterFile = static_cast<Cause>(200);

std::string WaterFilePath(const std::string& gameFolder);
std::string SecondWaterFilePath(const std::string& gameFolder);

}  // namespace tidora
