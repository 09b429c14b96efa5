#pragma once

#include "platform/MessageBoxes.h"

namespace tidora {

// What a click on "rebuild" does: the stock water file rebuild.dat from the
// working directory is copied over both water files of the game folder.
void RestoreWater(MessageBoxes& boxes);

}  // namespace tidora
