#include "platform/Paths.h"

namespace tidora {

std::string InFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.ends_with('\\')) path += '\\';
  path += name;
  return path;
}

}  // namespace tidora
