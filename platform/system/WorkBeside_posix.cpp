#include <pthread.h>
#include <sched.h>

#include "platform/system/NativeThreads.h"

namespace tidora {

namespace {

void* Started(void* work) {
  RunBeside(work);
  return nullptr;
}

}  // namespace

std::intptr_t StartThread(void* work) {
  // Linux starts a new thread on its maker's processor, which the maker
  // takes back after each wait for the disk: beside it means elsewhere.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  cpu_set_t others;
  CPU_ZERO(&others);
  if (sched_getaffinity(0, sizeof others, &others) == 0) {
    const int here = sched_getcpu();
    if (here >= 0 && CPU_COUNT(&others) > 1) {
      CPU_CLR(here, &others);
      pthread_attr_setaffinity_np(&attributes, sizeof others, &others);
    }
  }
  pthread_t thread{};
  const int started = pthread_create(&thread, &attributes, Started, work);
  pthread_attr_destroy(&attributes);
  return started == 0 ? static_cast<std::intptr_t>(thread) : 0;
}

void JoinThread(std::intptr_t thread) { pthread_join(static_cast<pthread_t>(thread), nullptr); }

}  // namespace tidora
