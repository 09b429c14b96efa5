#include <windows.h>
#include <process.h>

#include "platform/system/NativeThreads.h"

namespace tidora {

namespace {

unsigned __stdcall Started(void* work) {
  RunBeside(work);
  return 0;
}

}  // namespace

std::intptr_t StartThread(void* work) {
  // The C runtime's own start, which sets up what it keeps for each thread.
  return static_cast<std::intptr_t>(_beginthreadex(nullptr, 0, Started, work, 0, nullptr));
}

void JoinThread(std::intptr_t thread) {
  const auto handle = reinterpret_cast<HANDLE>(thread);
  WaitForSingleObject(handle, INFINITE);
  CloseHandle(handle);
}

}  // namespace tidora
