#pragma once

#include <string>

namespace tidora {

enum class BoxKind {
  kInformation,  // information icon, one OK
  kError,        // error icon, one OK
};

// A modal box with one OK button; Show returns when the player has closed it.
// The windows implement it, tests record what was shown.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void Show(const std::string& prompt, BoxKind kind, const std::string& title) = 0;
};

}  // namespace tidora
