#pragma once

#include <string_view>

namespace tidora {

// True when the game can read `text` as one number: spaces around it, an
// optional sign, digits with at most one decimal point, an optional exponent.
bool IsReadableNumber(std::string_view text);

}  // namespace tidora
