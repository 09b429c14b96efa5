#include <windows.h>

#include "platform/system/NativeThreads.h"

namespace tidora {

namespace {

void CALLBACK Started(PTP_CALLBACK_INSTANCE, void* work, PTP_WORK) { RunBeside(work); }

}  // namespace

// A thread of the process's pool, which stays a while after its work: from
// the second command on none is started, and starting one takes a third of
// a millisecond under Wine.
std::intptr_t StartThread(void* work) {
  const PTP_WORK pooled = CreateThreadpoolWork(Started, work, nullptr);
  if (pooled == nullptr) return 0;
  SubmitThreadpoolWork(pooled);
  return reinterpret_cast<std::intptr_t>(pooled);
}

void JoinThread(std::intptr_t thread) {
  const auto pooled = reinterpret_cast<PTP_WORK>(thread);
  WaitForThreadpoolWorkCallbacks(pooled, FALSE);
  CloseThreadpoolWork(pooled);
}

}  // namespace tidora
