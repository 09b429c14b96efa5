#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace tidora {

// Work on another thread beside the caller's, for a look that only asks
// the system: its time hides behind what the caller does meanwhile. Where no
// thread can be started it runs in Wait. What it throws comes out of Wait.
// What its own threads are worth (bench/BesideBench.cpp, the writes with
// the look beside them over the writes alone): under Wine 1.02, with
// std::thread or std::async 1.20-1.23, which start a thread every command
// (1.4 ms) and add 12 or 22 KB to the exe; natively 1.20 against 1.53-1.55.
class WorkBeside {
 public:
  explicit WorkBeside(std::function<void()> work);
  WorkBeside(const WorkBeside&) = delete;
  WorkBeside& operator=(const WorkBeside&) = delete;
  // Waits for the work when nobody did; what it threw is dropped.
  ~WorkBeside();

  // Once the work has ended, or has run here.
  void Wait();
  // False where the system started no thread: the work waits for Wait.
  bool Beside() const { return thread_ != 0; }

 private:
  // The work's own thread, or Wait where none was started (NativeThreads.h).
  friend void RunBeside(void* work) noexcept;

  std::function<void()> work_;
  std::exception_ptr thrown_;
  std::intptr_t thread_ = 0;  // 0: none to wait for
  bool done_ = false;
};

// `work(part, begin, end)` for each of `parts` ranges that in order make
// up [0, count), each about as long as the others: every part but the first
// beside the caller, which does the first itself. Returns once all are
// done; what a part threw comes out then.
void WorkInParts(std::size_t count, std::size_t parts,
                 const std::function<void(std::size_t, std::size_t, std::size_t)>& work);

}  // namespace tidora
