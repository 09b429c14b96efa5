#pragma once

#include <array>

#include "platform/WindowLayout.h"

namespace tidora {

enum FolderPickerControl {
  kSearchLabel = 201,  // Label1
  kDirectoryList,      // Dir1
  kDriveList,          // Drive1
  kOkButton,           // Command1
};

inline constexpr std::array<ControlLayout, 4> kFolderPickerControls = {{
    {kSearchLabel, ControlKind::kLabel, "GTA-SA Ordner suchen:", 120, 0, 2895, 255, 3},
    {kDirectoryList, ControlKind::kDirectoryList, "", 120, 240, 2895, 2565, 0},
    {kDriveList, ControlKind::kDriveList, "", 120, 2880, 2895, 315, 2},
    {kOkButton, ControlKind::kButton, "OK", 120, 3240, 2895, 195, 1},
}};

// Form2.
inline constexpr WindowLayout kFolderPicker = {"GTA-SA Pfad", 3120, 3525, kFolderPickerControls};

}  // namespace tidora
