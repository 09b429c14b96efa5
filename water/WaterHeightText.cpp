#include "water/WaterHeightText.h"

namespace tidora {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

}  // namespace

bool IsReadableNumber(std::string_view text) {
  const std::string_view number = TrimSpaces(text);
  std::size_t at = 0;
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
  const std::size_t integerEnd = SkipDigits(number, at);
  std::size_t digits = integerEnd - at;
  at = integerEnd;
  if (at < number.size() && number[at] == '.') {
    const std::size_t fractionEnd = SkipDigits(number, at + 1);
    digits += fractionEnd - (at + 1);
    at = fractionEnd;
  }
  if (digits == 0) return false;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    const std::size_t exponentEnd = SkipDigits(number, at);
    if (exponentEnd == at) return false;
    at = exponentEnd;
  }
  return at == number.size();
}

}  // namespace tidora
