#pragma once

#include <array>

#include "platform/ui/WindowLayout.h"

namespace tidora {

enum MainWindowControl {
  kWaterHeightLabel = 101,
  kWaterHeightBox,
  kWaveHeightLabel,
  kWaveHeightBox,
  kSetWaterHeightButton,
  kAboutButton,
  kRestoreButton,
};

inline constexpr std::array<ControlLayout, 7> kMainWindowControls = {{
    {.id = kWaterHeightLabel, .kind = ControlKind::kLabel, .text = "Wasserhöhe:",
     .left = 120, .top = 120, .width = 975, .height = 255, .tabIndex = 2},
    {.id = kWaterHeightBox, .kind = ControlKind::kTextBox, .text = "0",
     .left = 1080, .top = 120, .width = 735, .height = 285, .tabIndex = 1},
    {.id = kWaveHeightLabel, .kind = ControlKind::kLabel, .text = "Wellenhöhe:",
     .left = 120, .top = 480, .width = 1695, .height = 255, .tabIndex = 4},
    {.id = kWaveHeightBox, .kind = ControlKind::kTextBox, .text = "0.2",
     .left = 1080, .top = 480, .width = 735, .height = 285, .tabIndex = 3},
    {.id = kSetWaterHeightButton, .kind = ControlKind::kButton, .text = "Wasserhöhe setzen",
     .left = 120, .top = 840, .width = 1695, .height = 255, .tabIndex = 0},
    {.id = kAboutButton, .kind = ControlKind::kButton, .text = "about",
     .left = 120, .top = 1080, .width = 855, .height = 255, .tabIndex = 5},
    {.id = kRestoreButton, .kind = ControlKind::kButton, .text = "rebuild",
     .left = 960, .top = 1080, .width = 855, .height = 255, .tabIndex = 6},
}};

// Ten spaces before the name are part of the caption.
inline constexpr WindowLayout kMainWindow = {
    .caption = "          .:Tidora:.", .clientWidth = 1935, .clientHeight = 1425,
    .controls = kMainWindowControls};

}  // namespace tidora
