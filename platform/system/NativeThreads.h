#pragma once

#include <cstdint>

// What each system supplies for WorkBeside.cpp; not for use elsewhere.
namespace tidora {

// Has a thread other than the caller's run RunBeside(work): a new one on
// POSIX, one of the process's pool on Windows. 0 when the system runs none.
std::intptr_t StartThread(void* work);
// Waits until the work `thread` runs has ended, and lets it go.
void JoinThread(std::intptr_t thread);

// The new thread's whole life (WorkBeside.cpp).
void RunBeside(void* work) noexcept;

}  // namespace tidora
