#include "platform/system/WindowsPaths.h"

#include <algorithm>
#include <cctype>

namespace tidora {

std::size_t RootLength(std::string_view path) {
  if (path.starts_with("\\\\")) {
    // "\\server\share\": up to the separator after the share's name.
    const std::size_t server = path.find('\\', 2);
    if (server == std::string_view::npos) return path.size();
    const std::size_t share = path.find('\\', server + 1);
    return share == std::string_view::npos ? path.size() : share + 1;
  }
  if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && path[2] == '\\' ? 3 : 2;
  return path.starts_with('\\') ? 1 : 0;
}

std::string InFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.ends_with('\\')) path += '\\';
  path += name;
  return path;
}

std::pair<std::string, std::string> FolderAndName(const std::string& path) {
  const std::size_t separator = path.rfind('\\');
  if (separator == std::string::npos) return {".", path};
  // A root keeps its closing backslash: without it "C:" is another folder.
  const std::size_t folderEnd = separator + 1 == RootLength(path) ? separator + 1 : separator;
  return {path.substr(0, folderEnd), path.substr(separator + 1)};
}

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

std::string DriveOf(const std::string& textOrPath) {
  std::string drive = textOrPath.substr(0, 2);
  if (!drive.empty()) drive[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
  return drive;
}

bool SamePathText(std::string_view a, std::string_view b) {
  const auto folded = [](char c) {
    if (c == '/') return '\\';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [&](char x, char y) { return folded(x) == folded(y); });
}

}  // namespace tidora
