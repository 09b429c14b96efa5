#pragma once

#include <atomic>
#include <thread>

namespace tidora {

// A lock on a few moves of memory that two threads share, where a mutex
// would bring a threads library into the exe. Let go when the holder goes,
// also when what it does throws (a copy out of memory).
class HeldSpin {
 public:
  explicit HeldSpin(std::atomic_flag& flag) : flag_(flag) {
    while (flag_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~HeldSpin() { flag_.clear(std::memory_order_release); }
  HeldSpin(const HeldSpin&) = delete;
  HeldSpin& operator=(const HeldSpin&) = delete;

 private:
  std::atomic_flag& flag_;
};

}  // namespace tidora
