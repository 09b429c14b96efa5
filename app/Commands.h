#pragma once

#include <string_view>

#include "app/RepeatedCommand.h"
#include "platform/ui/Elevation.h"
#include "platform/ui/MessageBoxes.h"

namespace tidora {

// The main window's three commands. Each tells the player how it ended: a
// confirmation, or an error box that says why and what the files now hold.
// When only administrators may write a water file, a writing command with
// `elevation` asks whether to repeat it as one and starts that copy of
// Tidora; without it (the copy itself), the box says how to start Tidora as
// administrator.

// "Wasserhöhe setzen": both water files of the game folder become the flat
// grid with the two typed texts.
void SetWaterHeight(std::string_view waterHeight, std::string_view waveHeight,
                    MessageBoxes& boxes, Elevation* elevation = nullptr);

// "rebuild": the stock water file rebuild.dat from the working directory is
// copied over both water files of the game folder.
void RestoreStockWater(MessageBoxes& boxes, Elevation* elevation = nullptr);

// A copy started as administrator runs the refused command for the account
// that clicked, in its working folder, and tells the player how it ended. It
// offers no repeat of its own.
void RunRepeatedCommand(const RepeatedCommand& repeated, MessageBoxes& boxes);

// "about": the credit.
void ShowAbout(MessageBoxes& boxes);

}  // namespace tidora
