#include "platform/system/LocalPaths.h"

namespace tidora {

// POSIX writes its own folders from "/"; one written the Windows way is read
// as Windows reads it.
std::optional<PathFault> FaultOfHandedFolder(std::string_view path) {
  return path.starts_with('/') ? FaultOfPosixFullPath(path) : FaultOfLocalFullPath(path);
}

}  // namespace tidora
