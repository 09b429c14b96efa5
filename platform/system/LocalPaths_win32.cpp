#include "platform/system/LocalPaths.h"

namespace tidora {

std::optional<PathFault> FaultOfHandedFolder(std::string_view path) {
  return FaultOfLocalFullPath(path);
}

}  // namespace tidora
