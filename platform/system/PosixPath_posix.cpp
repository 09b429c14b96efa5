#include "platform/system/PosixPath_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/system/Failure.h"

namespace tidora {

namespace {

bool IsThere(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The name in `folder` that is `name` but for the case of its letters, the
// first the listing gives; nothing when there is none.
std::optional<std::string> NameInAnyCase(const std::string& folder, std::string_view name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(
      ::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!listing) return std::nullopt;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (SameLetters(entry->d_name, name)) return std::string(entry->d_name);
  }
  return std::nullopt;
}

// `path`, which is not there as written, with each name below its deepest
// folder that is taken in the case it has on disk, as Wine finds the game's
// files; from the first name that is there in no case, as written.
std::string WithNamesAsOnDisk(const std::string& path) {
  std::size_t kept = path.rfind('/');
  while (kept != std::string::npos && kept > 0 && !IsThere(path.substr(0, kept))) {
    kept = path.rfind('/', kept - 1);
  }
  std::string resolved = kept == std::string::npos ? "" : path.substr(0, kept + 1);
  std::size_t at = kept == std::string::npos ? 0 : kept + 1;
  for (;;) {
    const std::size_t end = std::min(path.find('/', at), path.size());
    const std::string name = path.substr(at, end - at);
    const std::string exact = resolved + name;
    if (name.empty() || name == "." || name == ".." || IsThere(exact)) {
      resolved = exact;
    } else if (const auto onDisk = NameInAnyCase(resolved, name)) {
      resolved += *onDisk;
    } else {
      return resolved + path.substr(at);
    }
    if (end == path.size()) return resolved;
    resolved += '/';
    at = end + 1;
  }
}

}  // namespace

std::string PosixPath(const std::string& path) {
  std::string mapped = path;
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  if (mapped.empty() || IsThere(mapped) || errno != ENOENT) return mapped;
  return WithNamesAsOnDisk(mapped);
}

bool TriedAtPosixPath(const std::string& path,
                      const std::function<bool(const std::string&)>& attempt) {
  std::string written = path;
  std::replace(written.begin(), written.end(), '\\', '/');
  if (attempt(written)) return true;
  if (written.empty() || errno != ENOENT) return false;
  const std::string onDisk = WithNamesAsOnDisk(written);
  if (onDisk == written) {
    errno = ENOENT;
    return false;
  }
  return attempt(onDisk);
}

int OpenToRead(const std::string& path, int flags) {
  int fd = -1;
  TriedAtPosixPath(path, [&](const std::string& native) {
    fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    return fd >= 0;
  });
  if (fd < 0) return fd;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
    ::close(fd);
    const bool pipe = S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
    throw ContentFailure(Operation::kOpen, path, pipe ? Cause::kNamedPipe : Cause::kDevice);
  }
  // A plain file's reads wait as they always do.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

ListedKind KindOf(unsigned char type) {
  switch (type) {
    case DT_DIR: return ListedKind::kFolder;
    case DT_LNK: return ListedKind::kLink;
    case DT_UNKNOWN: return ListedKind::kUnknown;
    default: return ListedKind::kOther;
  }
}

// Calls `take` with each entry of `folder` but "." and "..".
template <typename Take>
void ListFolder(const std::string& folder, Take take) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(nullptr, ::closedir);
  TriedAtPosixPath(folder, [&](const std::string& native) {
    listing.reset(::opendir(native.c_str()));
    return listing != nullptr;
  });
  if (!listing) throw LastSystemFailure(Operation::kOpen, folder);
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") take(name, entry->d_type);
  }
}

}  // namespace

std::vector<std::string> NamesInFolder(const std::string& folder) {
  std::vector<std::string> names;
  ListFolder(folder, [&](std::string_view name, unsigned char) { names.emplace_back(name); });
  return names;
}

std::vector<ListedName> ListedNamesInFolder(const std::string& folder) {
  std::vector<ListedName> names;
  ListFolder(folder, [&](std::string_view name, unsigned char type) {
    names.push_back({std::string(name), KindOf(type)});
  });
  return names;
}

}  // namespace tidora
