#pragma once

#include <string>
#include <vector>

#include "platform/ui/MessageBoxes.h"

namespace tidora::testing {

struct ShownBox {
  std::string prompt;
  BoxKind kind;
  std::string title;
};

// Stands in for the windows' message boxes and keeps what was shown.
class RecordedBoxes : public MessageBoxes {
 public:
  void Show(const std::string& prompt, BoxKind kind, const std::string& title) override {
    shown.push_back({prompt, kind, title});
  }
  std::vector<ShownBox> shown;
};

}  // namespace tidora::testing
