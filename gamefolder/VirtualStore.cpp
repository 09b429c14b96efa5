#include "gamefolder/VirtualStore.h"

#include <string_view>
#include <utility>

#include "platform/system/EnvironmentVariables.h"
#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "platform/system/WindowsPaths.h"

namespace tidora {

namespace {

// The variables that name the folders Windows virtualizes.
constexpr const char* kVirtualizedFolders[] = {"ProgramFiles", "ProgramFiles(x86)", "SystemRoot",
                                               "ProgramData"};

// `path` lies in `folder` or is it: compared as Windows does, without case
// and with either slash, at a separator.
bool LiesIn(std::string_view path, std::string_view folder) {
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
    folder.remove_suffix(1);
  }
  if (folder.empty() || path.size() < folder.size()) return false;
  if (!SamePathText(path.substr(0, folder.size()), folder)) return false;
  return path.size() == folder.size() || path[folder.size()] == '\\' ||
         path[folder.size()] == '/';
}

}  // namespace

VirtualStoreRoots VirtualStoreRootsFor(std::optional<std::string> localAppData) {
  VirtualStoreRoots roots{std::move(localAppData), {}};
  for (const char* name : kVirtualizedFolders) {
    if (auto folder = EnvironmentVariable(name)) roots.virtualizedFolders.push_back(*folder);
  }
  return roots;
}

std::string VirtualStoreFolder(const std::string& localAppData) {
  return InFolder(localAppData, "VirtualStore");
}

bool MayKeepCopies(const VirtualStoreRoots& roots) {
  if (!roots.localAppData) return false;
  try {
    return LookUpFile(VirtualStoreFolder(*roots.localAppData)).has_value();
  } catch (const Failure&) {
    return true;
  }
}

std::optional<std::string> VirtualStoreShadowOf(const std::string& path,
                                                const VirtualStoreRoots& roots) {
  if (!roots.localAppData) return std::nullopt;
  for (const std::string& folder : roots.virtualizedFolders) {
    if (!LiesIn(path, folder)) continue;
    // Without its drive: "C:\Program Files (x86)\…" is kept as
    // "VirtualStore\Program Files (x86)\…".
    std::string_view rest = path;
    if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
    return InFolder(VirtualStoreFolder(*roots.localAppData), rest);
  }
  return std::nullopt;
}

}  // namespace tidora
