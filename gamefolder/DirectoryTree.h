#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tidora {

// One line of the directory list: a folder on the way from the drive's root
// to the current path (open), or a subfolder of the current path.
struct DirectoryEntry {
  std::string name;
  int depth;
  bool open;

  bool operator==(const DirectoryEntry&) const = default;
};

// The lines for `currentPath` and its subfolders, which are sorted here as
// Explorer sorts them, ignoring case.
std::vector<DirectoryEntry> DirectoryEntries(const std::string& currentPath,
                                             std::vector<std::string> subfolders);

// The path that opening line `index` gives.
std::string OpenedPath(const std::string& currentPath, const std::vector<DirectoryEntry>& entries,
                       std::size_t index);

}  // namespace tidora
