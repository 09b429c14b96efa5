#include "platform/ui/WindowLayout.h"

#include <algorithm>

namespace tidora {

int TwipsToPixels(int twips, int dpi) {
  const long long product = static_cast<long long>(twips) * dpi;
  const long long half = product >= 0 ? 720 : -720;
  return static_cast<int>((product + half) / 1440);
}

PixelRect ControlPixels(const ControlLayout& control, int dpi) {
  return {TwipsToPixels(control.left, dpi), TwipsToPixels(control.top, dpi),
          TwipsToPixels(control.width, dpi), TwipsToPixels(control.height, dpi)};
}

std::vector<const ControlLayout*> InTabOrder(std::span<const ControlLayout> controls) {
  std::vector<const ControlLayout*> ordered;
  for (const ControlLayout& control : controls) ordered.push_back(&control);
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
    return a->tabIndex < b->tabIndex;
  });
  return ordered;
}

}  // namespace tidora
