#pragma once

#include <string_view>
#include <vector>

namespace tidora {

// The lines of a text without their line ends. Lines end with CR LF, LF or
// CR; a last line without an end counts all the same, and an empty text has
// no line.
std::vector<std::string_view> SplitLines(std::string_view text);

// True when the UTF-8 `text` holds a control character: C0 and DEL below
// 0x80, C1 (C2 80 to C2 9F), or the line and paragraph separators U+2028
// and U+2029, which break a line in some editors and boxes. No folder a
// player made has one.
bool HasControlCharacter(std::string_view text);

// The text without the spaces at its start and end; empty for only spaces.
std::string_view WithoutSpacesAround(std::string_view text);

}  // namespace tidora
