#include "gamefolder/DirectoryTree.h"

#include <algorithm>
#include <cctype>

#include "platform/Paths.h"

namespace tidora {

namespace {

std::size_t RootLength(const std::string& path) {
  if (path.starts_with("\\\\")) {
    // "\\server\share\": up to the separator after the share's name.
    const std::size_t server = path.find('\\', 2);
    if (server == std::string::npos) return path.size();
    const std::size_t share = path.find('\\', server + 1);
    return share == std::string::npos ? path.size() : share + 1;
  }
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
  return path.starts_with('\\') ? 1 : 0;
}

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

std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  const std::size_t root = RootLength(path);
  if (root > 0) {
    parts.push_back(path.substr(0, root));
    if (!parts[0].ends_with('\\')) parts[0] += '\\';
  }
  std::size_t at = root;
  while (at < path.size()) {
    std::size_t end = path.find('\\', at);
    if (end == std::string::npos) end = path.size();
    if (end > at) parts.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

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
