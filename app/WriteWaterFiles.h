#pragma once

#include <string>
#include <string_view>

#include "app/Messages.h"
#include "platform/MessageBoxes.h"

namespace tidora {

// Both water files of gameFolder become bytes; the player is told how it
// ended: the command's confirmation, or which files now hold what.
void WriteWaterFiles(const std::string& gameFolder, std::string_view bytes, NewWater newWater,
                     MessageBoxes& boxes);

}  // namespace tidora
