#pragma once

#include <string_view>

#include "platform/ui/MessageBoxes.h"

namespace tidora {

// The main window's three commands. Each tells the player how it ended: a
// confirmation, or an error box that says why and what the files now hold.

// "Wasserhöhe setzen": both water files of the game folder become the flat
// grid with the two typed texts.
void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes);

// "rebuild": the stock water file rebuild.dat from the working directory is
// copied over both water files of the game folder.
void RestoreStockWater(MessageBoxes& boxes);

// "about": the credit.
void ShowAbout(MessageBoxes& boxes);

}  // namespace tidora
