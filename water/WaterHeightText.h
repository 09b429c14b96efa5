#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tidora {

// True when the game can read `text` as one number: spaces around it, an
// optional sign, digits with at most one decimal point, an optional exponent.
bool IsReadableNumber(std::string_view text);

// The German message for the player when a typed text is no such number,
// naming each field that is wrong; nothing when both can be written.
std::optional<std::string> UnreadableHeightMessage(std::string_view waterHeight,
                                                   std::string_view waveHeight);

}  // namespace tidora
