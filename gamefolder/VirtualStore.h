#pragma once

#include <optional>
#include <string>

namespace tidora {

// The environment variable that names the account's local folder, which
// holds its VirtualStore.
inline constexpr const char* kLocalAppDataVariable = "LOCALAPPDATA";

// Where Windows keeps its copy of `path` for a program it virtualizes (a
// 32-bit one without a manifest, such as the game's 1.0 exe, run without
// administrator rights): the same path below the account's
// "%LOCALAPPDATA%\VirtualStore", without its drive, when `path` lies in
// %ProgramFiles%, %ProgramFiles(x86)%, %SystemRoot% or %ProgramData%.
// Nothing for any other path. The copy may or may not be there.
std::optional<std::string> VirtualStoreShadowOf(const std::string& path);

}  // namespace tidora
