#pragma once

#include <string>
#include <vector>

namespace tidora {

// A drive as the drive list offers it.
struct Drive {
  std::string root;   // "C:\"
  std::string label;  // empty when it has none or was not asked
};

// How the drive list names a drive: "c: [System]", or "c:" without a label.
std::string DriveText(const Drive& drive);

// The system's drives, with labels only where asking cannot wait for a
// medium: a removable drive without one would hold up the picker.
std::vector<Drive> SystemDrives();

}  // namespace tidora
