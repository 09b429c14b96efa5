#pragma once

#include "platform/MessageBoxes.h"

namespace tidora {

inline constexpr const char* kAboutCredit =
    "Tidora – gemacht von den Tidora-Entwicklern für alle, die das Wasser in "
    "GTA-SA selbst einstellen wollen.";

// What a click on "about" does.
void ShowAbout(MessageBoxes& boxes);

}  // namespace tidora
