#pragma once

#include <string>
#include <vector>

namespace tidora {

// Mod Loader's folder in the game folder. A water.dat anywhere below it
// takes the place of data\water.dat in the game: one alone instead of it,
// several merged with it.
inline constexpr const char* kModLoaderFolder = "modloader";

// The water.dat files below the game folder's modloader folder, in any
// letter case, as paths relative to the game folder
// ("modloader\Wasser\water.dat"), sorted. The search follows no link and
// stops after so many entries that it stays fast for any real mod
// collection; a folder it cannot list is left out.
std::vector<std::string> ModLoaderWaterFiles(const std::string& gameFolder);

}  // namespace tidora
