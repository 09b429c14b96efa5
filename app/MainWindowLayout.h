#pragma once

#include <array>

#include "platform/WindowLayout.h"

namespace tidora {

enum MainWindowControl {
  kWaterHeightLabel = 101,  // Label1
  kWaterHeightBox,          // Text1
  kWaveHeightLabel,         // Label2
  kWaveHeightBox,           // Text2
  kSetWaterHeightButton,    // Command1
  kAboutButton,             // Command2
  kRebuildButton,           // Command3
};

inline constexpr std::array<ControlLayout, 7> kMainWindowControls = {{
    {kWaterHeightLabel, ControlKind::kLabel, "Wasserhöhe:", 120, 120, 975, 255, 2},
    {kWaterHeightBox, ControlKind::kTextBox, "0", 1080, 120, 735, 285, 1},
    {kWaveHeightLabel, ControlKind::kLabel, "Wellenhöhe:", 120, 480, 1695, 255, 4},
    {kWaveHeightBox, ControlKind::kTextBox, "0.2", 1080, 480, 735, 285, 3},
    {kSetWaterHeightButton, ControlKind::kButton, "Wasserhöhe setzen", 120, 840, 1695, 255, 0},
    {kAboutButton, ControlKind::kButton, "about", 120, 1080, 855, 255, 5},
    {kRebuildButton, ControlKind::kButton, "rebuild", 960, 1080, 855, 255, 6},
}};

// Form1: ten spaces before the name are part of the caption.
inline constexpr WindowLayout kMainWindow = {"          .:Tidora:.", 1935, 1425,
                                           kMainWindowControls};

}  // namespace tidora
