#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Failure.h"

namespace tidora {

// Inside the game folder, which is never normalised otherwise.
inline constexpr std::string_view kWaterFileInGameFolder = "data\\water.dat";
inline constexpr std::string_view kSecondWaterFileInGameFolder = "data\\water1.dat";

// The game's stock water surface, kept in the working directory for "rebuild".
inline constexpr const char* kStockWaterFileName = "rebuild.dat";

std::string WaterFilePath(const std::string& gameFolder);
std::string SecondWaterFilePath(const std::string& gameFolder);

enum class WaterFilesReplaced { kNeither, kOnlyWaterDat, kBoth };

struct WaterFilesOutcome {
  WaterFilesReplaced replaced;
  std::optional<Failure> failure;  // why not both
};

// Replaces water.dat, then water1.dat, each through `write(target)`; stops at
// the first Failure and says how far it got.
WaterFilesOutcome ReplaceWaterFiles(const std::string& gameFolder,
                                    const std::function<void(const std::string&)>& write);

}  // namespace tidora
