#include "gamefolder/ModLoader.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/Folders.h"
#include "platform/system/WindowsPaths.h"

namespace tidora {

namespace {

// Far more than the tens of thousands of files of a large collection of
// mods, few enough that a click never waits long.
constexpr std::size_t kMostEntriesSearched = 200'000;
constexpr int kDeepestFolder = 32;

bool IsWaterDat(const std::string& name) { return SamePathText(name, "water.dat"); }

}  // namespace

std::vector<std::string> ModLoaderWaterFiles(const std::string& gameFolder) {
  std::vector<std::string> found;
  // Folders still to search: the path and the path relative to the game folder.
  std::vector<std::pair<std::string, std::string>> folders = {
      {InFolder(gameFolder, kModLoaderFolder), kModLoaderFolder}};
  std::vector<int> depths = {0};
  std::size_t searched = 0;
  while (!folders.empty() && searched < kMostEntriesSearched) {
    const auto [folder, relative] = std::move(folders.back());
    const int depth = depths.back();
    folders.pop_back();
    depths.pop_back();
    std::vector<FolderEntry> entries;
    try {
      entries = ListFolderEntries(folder);
    } catch (const Failure&) {
      continue;  // no modloader folder, or one Tidora may not look into
    }
    for (const FolderEntry& entry : entries) {
      if (++searched > kMostEntriesSearched) break;
      if (entry.isLink) continue;
      if (entry.isFolder) {
        if (depth < kDeepestFolder) {
          folders.emplace_back(InFolder(folder, entry.name), relative + "\\" + entry.name);
          depths.push_back(depth + 1);
        }
      } else if (IsWaterDat(entry.name)) {
        found.push_back(relative + "\\" + entry.name);
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tidora
