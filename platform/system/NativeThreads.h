#pragma once

#include <cstdint>

// What each system supplies for WorkBeside.cpp; not for use elsewhere.
namespace tidora {

// A thread that runs `entry(argument)`; 0 when the system starts none.
std::intptr_t StartThread(void (*entry)(void*), void* argument);
// Waits until `thread` has ended, and lets it go.
void JoinThread(std::intptr_t thread);

}  // namespace tidora
