#include "platform/system/WorkBeside.h"

#include <utility>

#include "platform/system/NativeThreads.h"

namespace tidora {

WorkBeside::WorkBeside(std::function<void()> work)
    : work_(std::move(work)), thread_(StartThread(this)) {}

WorkBeside::~WorkBeside() {
  if (thread_ != 0) JoinThread(thread_);
}

void RunBeside(void* work) noexcept {
  auto* beside = static_cast<WorkBeside*>(work);
  try {
    beside->work_();
  } catch (...) {
    beside->thrown_ = std::current_exception();
  }
}

void WorkBeside::Wait() {
  if (thread_ != 0) {
    JoinThread(std::exchange(thread_, 0));
  } else if (!done_) {
    RunBeside(this);
  }
  done_ = true;
  if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
}

}  // namespace tidora
