#pragma once

#include <functional>

#include "platform/MessageBoxes.h"
#include "platform/Window.h"

namespace tidora {

// Form2: the player picks the game folder once; "OK" stores it in path.ini.
class FolderPicker : public WindowEvents {
 public:
  // `chosen` runs after the folder is stored.
  FolderPicker(MessageBoxes& boxes, std::function<void()> chosen);

  void Show() { window_.Show(); }
  void Close() { window_.Close(); }

  void Clicked(int controlId) override;
  void DriveChosen(int controlId) override;
  void CloseRequested() override;
  void Failed(const Failure& failure) override;

 private:
  MessageBoxes& boxes_;
  std::function<void()> chosen_;
  Window window_;
};

}  // namespace tidora
