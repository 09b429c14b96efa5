#include "platform/system/Environment.h"

namespace tidora {

// Linked into a test build instead of the system's answer: Wine gives every
// process administrator rights, and the native tests run as root, yet a
// player's Tidora mostly has none.
bool RunsAsAdministrator() { return false; }

}  // namespace tidora
