#pragma once

#include <string>

#include "platform/Failure.h"
#include "platform/MessageBoxes.h"

namespace tidora {

// "„C:\Spiele\data\water.dat“ konnte nicht geschrieben werden:" and the
// system's reason on the next line.
std::string DescribeFailure(const Failure& failure);

// The error box: error icon, title "Fehler".
void ShowError(MessageBoxes& boxes, const std::string& prompt);

}  // namespace tidora
