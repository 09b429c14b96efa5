#include "platform/ShortLocks.h"

#include <array>

#include "platform/Failure.h"
#include "platform/NativeFiles.h"

namespace tidora {

std::chrono::milliseconds ShortLockPause(int retry) {
  // As Git for Windows waits out a locked file: short at first, about a
  // second in all.
  static constexpr std::array<int, kShortLockRetries> kPauses = {1, 10, 20, 40, 80, 160, 320, 400};
  return std::chrono::milliseconds(kPauses.at(static_cast<std::size_t>(retry)));
}

void RetryShortLocks(const std::function<void()>& step) {
  for (int retry = 0;; ++retry) {
    try {
      step();
      return;
    } catch (const Failure& failure) {
      if (retry == kShortLockRetries || failure.WhyFailed() != Cause::kSystem ||
          !IsShortLock(failure.SystemCode())) {
        throw;
      }
    }
    PauseFor(ShortLockPause(retry));
  }
}

}  // namespace tidora
