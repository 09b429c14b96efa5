#pragma once

#include <optional>
#include <string>

namespace tidora {

// The value of the environment variable `name` ("LOCALAPPDATA"), in UTF-8;
// nothing when it is not set or empty.
std::optional<std::string> EnvironmentVariable(const std::string& name);

// Sets `name` to `value` for this process and what it starts; nothing
// removes it.
void ChangeEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

// True when this process runs with administrator rights (an elevated token
// on Windows, root on POSIX): then no right is missing, and a refusal has
// another cause. Alone in its own file on each system, so that a test build
// can link a stand-in that answers "no" (tests/support/NotAdministrator.cpp).
bool RunsAsAdministrator();

}  // namespace tidora
