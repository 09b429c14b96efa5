#include "gamefolder/ModLoader.h"

#include <algorithm>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/WindowsPaths.h"

namespace tidora {

ModLoaderEntry ModLoaderEntryKind(const FolderEntry& entry) {
  if (entry.isLink) return ModLoaderEntry::kNeither;
  if (entry.isFolder) return ModLoaderEntry::kFolder;
  return SamePathText(entry.name, "water.dat") ? ModLoaderEntry::kWaterFile
                                                : ModLoaderEntry::kNeither;
}

ModLoaderSearch ModLoaderWaterFiles(const std::string& gameFolder, std::size_t mostEntries) {
  ModLoaderSearch search;
  const std::string modLoader = InFolder(gameFolder, kModLoaderFolder);
  // Most game folders have no modloader folder: a look-up says so for less
  // than a listing that fails.
  if (!IsFolder(modLoader)) return search;
  // Folders still to search: the path and the path relative to the game folder.
  std::vector<std::pair<std::string, std::string>> folders = {{modLoader, kModLoaderFolder}};
  while (!folders.empty() && search.complete) {
    const auto [folder, relative] = std::move(folders.back());
    folders.pop_back();
    std::vector<FolderEntry> entries;
    try {
      entries = ListFolderEntries(folder);
    } catch (const Failure&) {
      continue;  // no modloader folder, or one Tidora may not look into
    }
    for (const FolderEntry& entry : entries) {
      if (search.entriesSearched == mostEntries) {
        search.complete = false;
        break;
      }
      ++search.entriesSearched;
      const ModLoaderEntry kind = ModLoaderEntryKind(entry);
      if (kind == ModLoaderEntry::kFolder) {
        folders.emplace_back(InFolder(folder, entry.name), relative + "\\" + entry.name);
      } else if (kind == ModLoaderEntry::kWaterFile) {
        search.waterFiles.push_back(relative + "\\" + entry.name);
      }
    }
  }
  std::sort(search.waterFiles.begin(), search.waterFiles.end());
  return search;
}

}  // namespace tidora
