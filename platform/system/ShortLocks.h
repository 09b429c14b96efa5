#pragma once

#include <chrono>
#include <functional>

namespace tidora {

// Virus scanners and search indexers open new files for a moment, and the
// game may hold its water file briefly: a step that meets such a lock is
// tried again with growing pauses, for about a second in all, before its
// Failure is passed on. Any other Failure is passed on at once.
void RetryShortLocks(const std::function<void()>& step);

// The pauses between the tries, in order.
std::chrono::milliseconds ShortLockPause(int retry);
inline constexpr int kShortLockRetries = 8;

}  // namespace tidora
