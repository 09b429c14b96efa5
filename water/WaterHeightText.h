#pragma once

#include <cstddef>
#include <string_view>

namespace tidora {

// Longer texts are refused: with them a water file would no longer be
// recognised as this program's own, and no number the game reads needs so
// many characters.
inline constexpr std::size_t kLongestHeightText = 100;

enum class HeightTextProblem {
  kNone,
  kNotANumber,  // not one number as the game reads it: a comma, letters, nothing
  kNotFinite,   // a number, but too large for the game's 32-bit floats
  kTooLong,     // more than kLongestHeightText characters
};

// What keeps the game from reading `text` as a height. It reads one number:
// spaces around it, an optional sign, digits with at most one decimal point,
// an optional exponent, whose value is finite as a 32-bit float. Values so
// small that they round to 0 are fine.
HeightTextProblem CheckHeightText(std::string_view text);

}  // namespace tidora
