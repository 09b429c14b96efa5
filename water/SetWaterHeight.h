#pragma once

#include <string_view>

#include "platform/MessageBoxes.h"

namespace tidora {

// What a click on "Wasserhöhe setzen" does: both water files of the game
// folder become the flat grid with the two typed texts, and the player is
// told so, or told in an error box why not and what the files now hold.
void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes);

}  // namespace tidora
