#pragma once

#include <cstdint>

// What each system supplies for WorkBeside.cpp; not for use elsewhere.
namespace tidora {

// A thread that runs RunBeside(work); 0 when the system starts none.
std::intptr_t StartThread(void* work);
// Waits until `thread` has ended, and lets it go.
void JoinThread(std::intptr_t thread);

// The new thread's whole life (WorkBeside.cpp).
void RunBeside(void* work) noexcept;

}  // namespace tidora
