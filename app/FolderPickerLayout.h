#pragma once

#include <array>

#include "platform/ui/WindowLayout.h"

namespace tidora {

enum FolderPickerControl {
  kSearchLabel = 201,
  kDirectoryList,
  kDriveList,
  kOkButton,
};

inline constexpr std::array<ControlLayout, 4> kFolderPickerControls = {{
    {.id = kSearchLabel, .kind = ControlKind::kLabel, .text = "GTA-SA Ordner suchen:",
     .left = 120, .top = 0, .width = 2895, .height = 255, .tabIndex = 3},
    {.id = kDirectoryList, .kind = ControlKind::kList, .text = "",
     .left = 120, .top = 240, .width = 2895, .height = 2565, .tabIndex = 0},
    {.id = kDriveList, .kind = ControlKind::kDropDownList, .text = "",
     .left = 120, .top = 2880, .width = 2895, .height = 315, .tabIndex = 2},
    {.id = kOkButton, .kind = ControlKind::kButton, .text = "OK",
     .left = 120, .top = 3240, .width = 2895, .height = 195, .tabIndex = 1},
}};

inline constexpr WindowLayout kFolderPicker = {
    .caption = "GTA-SA Pfad", .clientWidth = 3120, .clientHeight = 3525,
    .controls = kFolderPickerControls};

}  // namespace tidora
