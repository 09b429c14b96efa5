#include "gamefolder/Drives.h"

#include <cctype>

#include "platform/system/Folders.h"

namespace tidora {

std::string DriveText(const Drive& drive) {
  std::string text;
  if (!drive.root.empty()) {
    text = {static_cast<char>(std::tolower(static_cast<unsigned char>(drive.root[0]))), ':'};
  }
  if (!drive.label.empty()) text += " [" + drive.label + "]";
  return text;
}

std::vector<Drive> SystemDrives() {
  std::vector<Drive> drives;
  for (const DriveRoot& root : ListDriveRoots()) {
    drives.push_back({root.path, root.hasFixedMedium ? VolumeLabel(root.path) : std::string()});
  }
  return drives;
}

}  // namespace tidora
