#include "gamefolder/DriveText.h"

#include <cctype>

#include "platform/Folders.h"

namespace tidora {

std::string DriveText(const Drive& drive) {
  std::string text;
  if (!drive.root.empty()) {
    text = {static_cast<char>(std::tolower(static_cast<unsigned char>(drive.root[0]))), ':'};
  }
  if (!drive.label.empty()) text += " [" + drive.label + "]";
  return text;
}

std::string DriveOf(const std::string& textOrPath) {
  std::string drive = textOrPath.substr(0, 2);
  if (!drive.empty()) drive[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
  return drive;
}

std::vector<Drive> SystemDrives() {
  std::vector<Drive> drives;
  for (const DriveRoot& root : ListDriveRoots()) {
    drives.push_back({root.path, root.hasFixedMedium ? VolumeLabel(root.path) : std::string()});
  }
  return drives;
}

}  // namespace tidora
