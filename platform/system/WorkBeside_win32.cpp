#include <windows.h>
#include <process.h>

#include <memory>

#include "platform/system/NativeThreads.h"

namespace tidora {

namespace {

struct ThreadStart {
  void (*entry)(void*);
  void* argument;
};

unsigned __stdcall Started(void* start) {
  const std::unique_ptr<ThreadStart> owned(static_cast<ThreadStart*>(start));
  owned->entry(owned->argument);
  return 0;
}

}  // namespace

std::intptr_t StartThread(void (*entry)(void*), void* argument) {
  auto start = std::make_unique<ThreadStart>(ThreadStart{entry, argument});
  // The C runtime's own start, which sets up what it keeps for each thread.
  const std::uintptr_t thread = _beginthreadex(nullptr, 0, Started, start.get(), 0, nullptr);
  if (thread == 0) return 0;
  start.release();
  return static_cast<std::intptr_t>(thread);
}

void JoinThread(std::intptr_t thread) {
  const auto handle = reinterpret_cast<HANDLE>(thread);
  WaitForSingleObject(handle, INFINITE);
  CloseHandle(handle);
}

}  // namespace tidora
