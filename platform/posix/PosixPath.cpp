#include "platform/posix/PosixPath.h"

#include <algorithm>

namespace tidora {

std::string PosixPath(const std::string& path) {
  std::string mapped = path;
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  return mapped;
}

}  // namespace tidora
