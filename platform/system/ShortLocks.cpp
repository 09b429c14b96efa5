#include "platform/system/ShortLocks.h"

#include <array>

#include "platform/system/Failure.h"
#include "platform/system/NativeFiles.h"

namespace tidora {

std::chrono::milliseconds ShortLockPause(int retry) {
  // Short at first, since most locks of a scanner or indexer end within a
  // few milliseconds; about a second in all, which a player waits for
  // without wondering, while a lock that lasts longer is the game or another
  // program holding the file, which waiting does not end.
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
