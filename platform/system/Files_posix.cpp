#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/PosixPath_posix.h"

namespace tidora {

namespace {

int Fd(intptr_t handle) { return static_cast<int>(handle); }

// Windows refuses to replace a file with the read-only attribute; here a file
// without any write permission is taken as read-only, even for root.
bool IsReadOnly(const struct stat& info, const std::string& path) {
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// After a look-up that failed: nothing there (a link to nothing too), or
// a Failure.
std::optional<FileAttributes> NothingThere(const std::string& path) {
  if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
  throw LastSystemFailure(Operation::kLookUp, path);
}

}  // namespace

std::optional<FileAttributes> LookUpFile(const std::string& path) {
  std::string native;
  struct stat info {};
  const bool there = TriedAtPosixPath(path, [&](const std::string& tried) {
    native = tried;
    return ::lstat(tried.c_str(), &info) == 0;
  });
  if (!there) return NothingThere(path);
  // A link is asked again for what it leads to; of anything else lstat
  // has told all.
  const bool isLink = S_ISLNK(info.st_mode);
  if (isLink && ::stat(native.c_str(), &info) != 0) return NothingThere(path);
  FileAttributes attributes;
  attributes.isFolder = S_ISDIR(info.st_mode);
  attributes.readOnly = !attributes.isFolder && IsReadOnly(info, native);
  attributes.isLink = isLink;
  attributes.size = static_cast<std::uint64_t>(info.st_size);
  attributes.systemMarks = S_ISREG(info.st_mode) ? (info.st_mode & 07777) : 0;
  return attributes;
}

FileToRead::FileToRead(const std::string& path)
    : handle_(OpenToRead(path, 0)), path_(path) {
  if (handle_ < 0) throw LastSystemFailure(Operation::kOpen, path);
}

FileToRead::~FileToRead() { ::close(Fd(handle_)); }

std::size_t FileToRead::ReadSome(char* into, std::size_t most) {
  for (;;) {
    const ssize_t got = ::read(Fd(handle_), into, most);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw LastSystemFailure(Operation::kRead, path_);
  }
}

std::uint64_t FileToRead::Size() {
  struct stat info {};
  if (::fstat(Fd(handle_), &info) != 0) throw LastSystemFailure(Operation::kRead, path_);
  return static_cast<std::uint64_t>(info.st_size);
}

void FileToRead::MoveTo(std::uint64_t offset) {
  if (::lseek(Fd(handle_), static_cast<off_t>(offset), SEEK_SET) < 0) {
    throw LastSystemFailure(Operation::kRead, path_);
  }
}

NewFile::NewFile(intptr_t handle, std::string target)
    : handle_(handle), target_(std::move(target)) {}

NewFile::NewFile(NewFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), target_(std::move(other.target_)) {}

NewFile::~NewFile() {
  if (handle_ >= 0) ::close(Fd(handle_));
}

std::optional<NewFile> NewFile::Create(const std::string& path, const std::string& target,
                                       const std::optional<FileAttributes>& replaced) {
  // The new file's name is this program's own, made once: it is looked for
  // in no other case, only a folder on the way that is not there as written.
  int fd = -1;
  TriedAtPosixPath(path, [&](const std::string& native) {
    fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return fd >= 0;
  });
  if (fd < 0) {
    if (errno == EEXIST) return std::nullopt;
    throw LastSystemFailure(Operation::kWrite, target);
  }
  NewFile file(fd, target);
  if (replaced && replaced->systemMarks != 0) ::fchmod(fd, replaced->systemMarks);
  return file;
}

void NewFile::WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(Fd(handle_), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw LastSystemFailure(Operation::kWrite, target_);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void NewFile::StartWritingToDisk() noexcept {
  // Block allocation happens here too, so that one journal commit of the
  // next flush can cover every file started before it. What fails here,
  // the flush reports.
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(Fd(handle_), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void NewFile::FlushToDisk() {
  if (::fsync(Fd(handle_)) != 0) throw LastSystemFailure(Operation::kWrite, target_);
}

void NewFile::Close() {
  const int fd = Fd(std::exchange(handle_, -1));
  if (::close(fd) != 0) throw LastSystemFailure(Operation::kWrite, target_);
}

std::vector<std::string> FileNamesStartingWith(const std::string& folder,
                                               const std::string& prefix) {
  std::vector<std::string> names = NamesInFolder(folder);
  std::erase_if(names, [&](const std::string& name) { return !name.starts_with(prefix); });
  return names;
}

// POSIX files have no sharing modes; a busy device is the nearest kin.
LockCode LockCodeOf(long systemCode) {
  switch (systemCode) {
    case EBUSY:
      return LockCode::kInUse;
    case EACCES:
    case EPERM:
      return LockCode::kAccessDenied;
    default:
      return LockCode::kOther;
  }
}

void PauseFor(std::chrono::milliseconds pause) {
  timespec rest{static_cast<time_t>(pause.count() / 1000),
                static_cast<long>(pause.count() % 1000) * 1'000'000};
  while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
  }
}

void MoveOver(const std::string& from, const std::string& to) {
  if (::rename(PosixPath(from).c_str(), PosixPath(to).c_str()) != 0) {
    throw LastSystemFailure(Operation::kReplace, to);
  }
}

void DeleteQuietly(const std::string& path) noexcept { ::unlink(PosixPath(path).c_str()); }

void RemoveFile(const std::string& path) {
  if (::unlink(PosixPath(path).c_str()) != 0 && errno != ENOENT) {
    throw LastSystemFailure(Operation::kReplace, path);
  }
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

bool ProcessIsRunning(unsigned long processId) {
  const auto pid = static_cast<pid_t>(processId);
  if (pid <= 0 || static_cast<unsigned long>(pid) != processId) return false;
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  struct stat a {};
  struct stat b {};
  return ::stat(PosixPath(first).c_str(), &a) == 0 && ::stat(PosixPath(second).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
std::optional<std::string> FinalDrivePath(const std::string& path) {
  const std::unique_ptr<char, void (*)(void*)> final(::realpath(PosixPath(path).c_str(), nullptr),
                                                     ::free);
  if (!final) return std::nullopt;
  return std::string(final.get());
}

long AccessDeniedCode() { return EACCES; }
long AlreadyExistsCode() { return EEXIST; }

}  // namespace tidora
