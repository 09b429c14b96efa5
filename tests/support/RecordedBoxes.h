#pragma once

#include <string>
#include <vector>

#include "platform/MessageBoxes.h"

namespace tidora::testing {

struct ShownBox {
  std::string prompt;
  int style;
  std::string title;
};

// Stands in for the windows' message boxes and keeps what was shown.
class RecordedBoxes : public MessageBoxes {
 public:
  void Show(const std::string& prompt, int style, const std::string& title) override {
    shown.push_back({prompt, style, title});
  }
  std::vector<ShownBox> shown;
};

}  // namespace tidora::testing
