#include "platform/system/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/PosixPath_posix.h"

namespace tidora {

namespace {

constexpr std::chrono::milliseconds kPoll{25};

}  // namespace

// flock on the folder itself: every path to it opens the same inode, and
// the lock goes with the last descriptor, also when the process is killed.
FolderLock FolderLock::Take(const std::string& folder, std::chrono::milliseconds wait) {
  int fd = -1;
  TriedAtPosixPath(folder, [&](const std::string& native) {
    fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd >= 0;
  });
  if (fd < 0) throw LastSystemFailure(Operation::kOpen, folder);
  FolderLock lock(Outcome::kBusy, fd);
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock.outcome_ = Outcome::kTaken;
      return lock;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) throw LastSystemFailure(Operation::kOpen, folder);
    if (std::chrono::steady_clock::now() >= until) return FolderLock(Outcome::kBusy, -1);
    PauseFor(kPoll);
  }
}

FolderLock::FolderLock(Outcome outcome, intptr_t handle) : outcome_(outcome), handle_(handle) {}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : outcome_(other.outcome_), handle_(std::exchange(other.handle_, -1)) {}

FolderLock::~FolderLock() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

}  // namespace tidora
