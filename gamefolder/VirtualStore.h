#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tidora {

// The environment variable that names the account's local folder, which
// holds its VirtualStore.
inline constexpr const char* kLocalAppDataVariable = "LOCALAPPDATA";

// What decides where Windows keeps its copies for a program it virtualizes:
// the account's local folder, and the folders it virtualizes.
struct VirtualStoreRoots {
  std::optional<std::string> localAppData;  // nothing: no VirtualStore
  std::vector<std::string> virtualizedFolders;
};

// The roots for the account whose local folder is `localAppData`, with the
// virtualized folders as this process's environment names them:
// %ProgramFiles%, %ProgramFiles(x86)%, %SystemRoot% and %ProgramData%.
VirtualStoreRoots VirtualStoreRootsFor(std::optional<std::string> localAppData);

// The VirtualStore's own folder, "LOCALAPPDATA\VirtualStore", in the
// account's local folder `localAppData`.
std::string VirtualStoreFolder(const std::string& localAppData);

// False where the VirtualStore's folder is not there, so that it keeps no
// copies; true where it is, and where the system cannot say, so that the
// look-ups of the copies tell what is wrong.
bool MayKeepCopies(const VirtualStoreRoots& roots);

// Where Windows keeps its copy of `path` for a program it virtualizes (a
// 32-bit one without a manifest, such as the game's 1.0 exe, run without
// administrator rights): the same path below "LOCALAPPDATA\VirtualStore",
// without its drive, when `path` lies in a virtualized folder. Nothing for
// any other path. The copy may or may not be there.
std::optional<std::string> VirtualStoreShadowOf(const std::string& path,
                                                const VirtualStoreRoots& roots);

}  // namespace tidora
