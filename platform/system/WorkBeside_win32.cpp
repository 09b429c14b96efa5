#include <windows.h>

#include "platform/system/NativeThreads.h"
#include "platform/system/UniqueHandle_win32.h"

namespace tidora {

namespace {

void CALLBACK Started(PTP_CALLBACK_INSTANCE, void* work, PTP_WORK) {
  // A drive without a medium fails the work beside instead of asking the
  // player a second time; the pool's thread gets its own mode back.
  DWORD before = 0;
  const bool set = SetThreadErrorMode(SEM_FAILCRITICALERRORS, &before) != 0;
  RunBeside(work);
  if (set) SetThreadErrorMode(before, nullptr);
}

}  // namespace

// A thread of the process's pool, which stays a while after its work: from
// the second command on none is started.
std::intptr_t StartThread(void* work) {
  PoolWork pooled(CreateThreadpoolWork(Started, work, nullptr));
  if (!pooled.IsValid()) return 0;
  SubmitThreadpoolWork(pooled.Get());
  return reinterpret_cast<std::intptr_t>(pooled.Release());
}

void JoinThread(std::intptr_t thread) {
  const PoolWork pooled(reinterpret_cast<PTP_WORK>(thread));
  WaitForThreadpoolWorkCallbacks(pooled.Get(), FALSE);
}

}  // namespace tidora
