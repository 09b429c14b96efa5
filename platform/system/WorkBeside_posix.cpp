#include <pthread.h>

#include <memory>

#include "platform/system/NativeThreads.h"

namespace tidora {

namespace {

struct ThreadStart {
  void (*entry)(void*);
  void* argument;
};

void* Started(void* start) {
  const std::unique_ptr<ThreadStart> owned(static_cast<ThreadStart*>(start));
  owned->entry(owned->argument);
  return nullptr;
}

}  // namespace

std::intptr_t StartThread(void (*entry)(void*), void* argument) {
  auto start = std::make_unique<ThreadStart>(ThreadStart{entry, argument});
  pthread_t thread{};
  if (pthread_create(&thread, nullptr, Started, start.get()) != 0) return 0;
  start.release();
  return static_cast<std::intptr_t>(thread);
}

void JoinThread(std::intptr_t thread) { pthread_join(static_cast<pthread_t>(thread), nullptr); }

}  // namespace tidora
