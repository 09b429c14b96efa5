#pragma once

#include <string>

namespace tidora {

// Style values as the message box takes them.
inline constexpr int kInformationBox = 64;  // information icon, one OK
inline constexpr int kErrorBox = 16;        // error icon, one OK

// A modal box with one OK button; Show returns when the player has closed it.
// The windows implement it, tests record what was shown.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void Show(const std::string& prompt, int style,
                    const std::string& title) = 0;
};

}  // namespace tidora
