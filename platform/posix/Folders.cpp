#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/posix/PosixPath.h"

namespace tidora {

std::vector<std::string> ListSubfolders(const std::string& folder) {
  const std::string native = PosixPath(folder);
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(native.c_str()), ::closedir);
  if (!listing) throw LastSystemFailure(Operation::kOpen, folder);
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string name = entry->d_name;
    // Dot files are POSIX's hidden ones.
    if (name.empty() || name[0] == '.') continue;
    struct stat info {};
    const std::string path = native + (native.ends_with('/') ? "" : "/") + name;
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) names.push_back(name);
  }
  return names;
}

std::string WorkingDirectory() {
  std::string path(4096, '\0');
  if (::getcwd(path.data(), path.size()) == nullptr) {
    throw LastSystemFailure(Operation::kLookUp, ".");
  }
  path.resize(path.find('\0'));
  return path;
}

}  // namespace tidora

namespace tidora {

std::vector<DriveRoot> ListDriveRoots() { return {{"/", true}}; }

std::string VolumeLabel(const std::string& /*root*/) { return {}; }

// POSIX has no drives with folders of their own: a root opens at itself.
std::string DriveCurrentFolder(const std::string& root) { return root; }

}  // namespace tidora
