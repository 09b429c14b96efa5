#pragma once

#include <span>
#include <string>
#include <vector>

namespace tidora {

enum class ControlKind { kLabel, kTextBox, kButton, kList, kDropDownList };

// One control as the window tables give it: place and size in twips (1440 to
// the inch) relative to the client area's top-left corner.
struct ControlLayout {
  int id;
  ControlKind kind;
  const char* text;
  int left, top, width, height;
  int tabIndex;
};

struct WindowLayout {
  const char* caption;
  int clientWidth, clientHeight;  // twips
  std::span<const ControlLayout> controls;
};

struct PixelRect {
  int left, top, width, height;
};

// Twips to pixels at `dpi`, rounded to the nearest pixel as MulDiv rounds.
int TwipsToPixels(int twips, int dpi);
PixelRect ControlPixels(const ControlLayout& control, int dpi);

// The controls by ascending tab index. Created in this order they get the
// keyboard order, and each text box lies above the label it overlaps.
std::vector<const ControlLayout*> InTabOrder(std::span<const ControlLayout> controls);

}  // namespace tidora
