#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Window.h"

namespace tidora {

// An owner-drawn list box or drop-down list of ListLines: each line drawn
// with its indent and the shell's small icon for its kind.
struct ListControl {
  HWND handle = nullptr;
  bool dropDown = false;
  std::vector<ListLine> lines;

  void Create(HWND parent, int id, bool asDropDown, DWORD extraStyle);
  void SetLines(std::vector<ListLine> newLines);
  std::optional<std::size_t> CurrentLine() const;
  void SetCurrentLine(std::size_t index);
  void Draw(const DRAWITEMSTRUCT& item) const;
};

}  // namespace tidora
