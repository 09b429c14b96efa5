#pragma once

#include <string>
#include <string_view>

namespace tidora {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The path as the wide file functions take it. A path too long for the
// classic limit is made absolute and given the "\\?\" prefix, so long game
// folders work on every Windows.
std::wstring WidePath(const std::string& path);

}  // namespace tidora
