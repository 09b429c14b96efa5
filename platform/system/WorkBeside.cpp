#include "platform/system/WorkBeside.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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

void WorkInParts(std::size_t count, std::size_t parts,
                 const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
  parts = std::max<std::size_t>(parts, 1);
  const auto end = [&](std::size_t part) { return count * (part + 1) / parts; };
  std::vector<std::optional<WorkBeside>> beside(parts);
  for (std::size_t part = 1; part < parts; ++part) {
    beside[part].emplace([&work, &end, part] { work(part, end(part - 1), end(part)); });
  }
  work(0, 0, end(0));
  for (std::size_t part = 1; part < parts; ++part) beside[part]->Wait();
}

}  // namespace tidora
