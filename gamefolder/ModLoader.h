#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/system/Folders.h"

namespace tidora {

// Mod Loader's folder in the game folder. A water.dat anywhere below it
// takes the place of data\water.dat in the game: one alone instead of it,
// several merged with it.
inline constexpr const char* kModLoaderFolder = "modloader";

// Far more than the tens of thousands of files of a large collection of
// mods, few enough that a click never waits long.
inline constexpr std::size_t kMostModLoaderEntries = 200'000;

// What a search below the modloader folder makes of an entry it lists: a
// folder to search (never a link, which it does not follow), a water.dat
// in any letter case, the one name Mod Loader takes for the game's water,
// or neither. Every entry counts towards the bound.
enum class ModLoaderEntry { kFolder, kWaterFile, kNeither };
ModLoaderEntry ModLoaderEntryKind(const FolderEntry& entry);

// What a search below the modloader folder found.
struct ModLoaderSearch {
  // The water.dat files, as paths relative to the game folder
  // ("modloader\Wasser\water.dat"), sorted.
  std::vector<std::string> waterFiles;
  std::size_t entriesSearched = 0;
  // False when the search stopped at its bound with entries left unseen.
  bool complete = true;
};

// The water.dat files below the game folder's modloader folder, in any
// letter case, as deep as they lie: Mod Loader itself looks at any depth.
// The search follows no link and looks at no more than `mostEntries`
// files and folders; a folder it cannot list is left out.
ModLoaderSearch ModLoaderWaterFiles(const std::string& gameFolder,
                                    std::size_t mostEntries = kMostModLoaderEntries);

}  // namespace tidora
