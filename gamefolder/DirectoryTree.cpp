#include "gamefolder/DirectoryTree.h"

#include <algorithm>
#include <cctype>

#include "platform/system/WindowsPaths.h"

namespace tidora {

namespace {

std::string Joined(const std::vector<std::string>& parts, std::size_t count) {
  std::string path = count > 0 ? parts[0] : std::string();
  for (std::size_t n = 1; n < count; ++n) path = InFolder(path, parts[n]);
  return path;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](unsigned char x, unsigned char y) {
                                        return std::tolower(x) < std::tolower(y);
                                      });
}

}  // namespace

std::vector<DirectoryEntry> DirectoryEntries(const std::string& currentPath,
                                             std::vector<std::string> subfolders) {
  std::vector<DirectoryEntry> entries;
  const std::vector<std::string> parts = PathParts(currentPath);
  for (std::size_t n = 0; n < parts.size(); ++n) {
    entries.push_back({parts[n], static_cast<int>(n), true});
  }
  std::sort(subfolders.begin(), subfolders.end(), LessIgnoringCase);
  for (std::string& name : subfolders) {
    entries.push_back({std::move(name), static_cast<int>(parts.size()), false});
  }
  return entries;
}

std::string OpenedPath(const std::string& currentPath, const std::vector<DirectoryEntry>& entries,
                       std::size_t index) {
  const std::vector<std::string> parts = PathParts(currentPath);
  if (index < parts.size()) return Joined(parts, index + 1);
  return InFolder(Joined(parts, parts.size()), entries.at(index).name);
}

}  // namespace tidora
