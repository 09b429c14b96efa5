#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/posix/PosixPath.h"

namespace tidora {

namespace {

constexpr std::size_t kWriteBuffer = 64 * 1024;

int Fd(intptr_t handle) { return static_cast<int>(handle); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Windows refuses to replace a file with the read-only attribute; here a file
// without any write permission is taken as read-only, even for root.
bool IsReadOnly(const struct stat& info, const std::string& path) {
  return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

}  // namespace

std::optional<FileAttributes> LookUpFile(const std::string& path) {
  const std::string native = PosixPath(path);
  struct stat info {};
  if (::stat(native.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    throw LastSystemFailure("gefunden", path);
  }
  FileAttributes attributes;
  attributes.isFolder = S_ISDIR(info.st_mode);
  attributes.readOnly = !attributes.isFolder && IsReadOnly(info, native);
  return attributes;
}

FileReader::FileReader(std::string path) : path_(std::move(path)), handle_(-1) {
  const int fd = ::open(PosixPath(path_).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw LastSystemFailure("geöffnet", path_);
  handle_ = fd;
}

FileReader::~FileReader() { ::close(Fd(handle_)); }

std::size_t FileReader::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(Fd(handle_), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw LastSystemFailure("gelesen", path_);
  }
}

ReplacementFile::ReplacementFile(std::string target)
    : target_(std::move(target)), handle_(-1) {
  const std::string native = PosixPath(target_);
  struct stat existing {};
  const bool exists = ::stat(native.c_str(), &existing) == 0;
  if (exists && !S_ISDIR(existing.st_mode) && IsReadOnly(existing, native)) {
    throw SystemFailure("ersetzt", target_, EACCES);
  }
  // Beside the target, so that the final rename stays on one file system.
  for (int attempt = 0; handle_ < 0; ++attempt) {
    temporary_ = native + ".tidora-" + std::to_string(::getpid()) + "-" +
                 std::to_string(attempt) + ".tmp";
    const int fd = ::open(temporary_.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      handle_ = fd;
    } else if (errno != EEXIST || attempt == 99) {
      throw LastSystemFailure("geschrieben", target_);
    }
  }
  if (exists && !S_ISDIR(existing.st_mode)) {
    ::fchmod(Fd(handle_), existing.st_mode & 07777);
  }
  pending_.reserve(kWriteBuffer);
}

ReplacementFile::~ReplacementFile() {
  if (!committed_) Discard();
}

void ReplacementFile::Write(std::string_view bytes) {
  if (pending_.size() + bytes.size() > kWriteBuffer) Flush();
  if (bytes.size() >= kWriteBuffer) {
    if (!WriteAll(Fd(handle_), bytes)) throw LastSystemFailure("geschrieben", target_);
    return;
  }
  pending_.append(bytes);
}

void ReplacementFile::Flush() {
  if (!WriteAll(Fd(handle_), pending_)) throw LastSystemFailure("geschrieben", target_);
  pending_.clear();
}

void ReplacementFile::Commit() {
  Flush();
  if (::fsync(Fd(handle_)) != 0) throw LastSystemFailure("geschrieben", target_);
  const int fd = Fd(handle_);
  handle_ = -1;
  if (::close(fd) != 0) throw LastSystemFailure("geschrieben", target_);
  if (::rename(temporary_.c_str(), PosixPath(target_).c_str()) != 0) {
    throw LastSystemFailure("ersetzt", target_);
  }
  committed_ = true;
}

void ReplacementFile::Discard() noexcept {
  if (handle_ >= 0) ::close(Fd(handle_));
  handle_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

}  // namespace tidora
