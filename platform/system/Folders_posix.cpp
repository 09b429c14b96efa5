#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/system/Failure.h"
#include "platform/system/Folders.h"
#include "platform/system/PosixPath_posix.h"

namespace tidora {

namespace {

// The kind of an entry whose listing did not say it; nothing when the entry
// went away meanwhile.
std::optional<ListedKind> LookedUpKind(const std::string& nativeFolder, const std::string& name) {
  struct stat info {};
  const std::string path = nativeFolder + (nativeFolder.ends_with('/') ? "" : "/") + name;
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return ListedKind::kFolder;
  return S_ISLNK(info.st_mode) ? ListedKind::kLink : ListedKind::kOther;
}

}  // namespace

std::vector<FolderEntry> ListFolderEntries(const std::string& folder) {
  std::optional<std::string> native;  // asked for only where the listing says no kind
  std::vector<FolderEntry> entries;
  for (ListedName& listed : ListedNamesInFolder(folder)) {
    // The listing's own word where it has one: a look at every entry made
    // a search of a large tree three times slower.
    std::optional<ListedKind> kind = listed.kind;
    if (kind == ListedKind::kUnknown) {
      if (!native) native = PosixPath(folder);
      kind = LookedUpKind(*native, listed.name);
    }
    if (!kind) continue;
    entries.push_back(
        {std::move(listed.name), kind == ListedKind::kFolder, kind == ListedKind::kLink});
  }
  return entries;
}

std::vector<Subfolder> ListSubfolders(const std::string& folder) {
  const std::string native = PosixPath(folder);
  std::vector<Subfolder> folders;
  for (FolderEntry& entry : ListFolderEntries(folder)) {
    // The picker goes through a link to a folder as through the folder.
    struct stat target {};
    const bool isFolder =
        entry.isFolder ||
        (entry.isLink &&
         ::stat((native + (native.ends_with('/') ? "" : "/") + entry.name).c_str(), &target) == 0 &&
         S_ISDIR(target.st_mode));
    if (!isFolder) continue;
    // Dot files are POSIX's hidden ones; it has no system mark.
    const bool hidden = entry.name.starts_with('.');
    folders.push_back({std::move(entry.name), hidden, false});
  }
  return folders;
}

void MakeFolder(const std::string& folder) {
  if (::mkdir(PosixPath(folder).c_str(), 0777) == 0) return;
  const bool taken = errno == EEXIST;
  const Failure failure = LastSystemFailure(Operation::kWrite, folder);
  struct stat found {};
  if (taken && ::stat(PosixPath(folder).c_str(), &found) == 0 && S_ISDIR(found.st_mode)) return;
  throw failure;
}

std::string WorkingDirectory() {
  std::string path(4096, '\0');
  if (::getcwd(path.data(), path.size()) == nullptr) {
    throw LastSystemFailure(Operation::kLookUp, ".");
  }
  path.resize(path.find('\0'));
  return path;
}

void ChangeWorkingDirectory(const std::string& folder) {
  if (::chdir(PosixPath(folder).c_str()) != 0) throw LastSystemFailure(Operation::kOpen, folder);
}

std::vector<DriveRoot> ListDriveRoots() { return {{"/", true}}; }

std::string VolumeLabel(const std::string& /*root*/) { return {}; }

// POSIX has no drives with folders of their own: a root opens at itself.
std::string DriveCurrentFolder(const std::string& root) { return root; }

}  // namespace tidora
