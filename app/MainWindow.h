#pragma once

#include "platform/MessageBoxes.h"
#include "platform/Window.h"

namespace tidora {

// Form1: the two heights and the three commands.
class MainWindow : public WindowEvents {
 public:
  explicit MainWindow(MessageBoxes& boxes);

  void Show() { window_.Show(); }

  void Clicked(int controlId) override;
  void CloseRequested() override;
  void Failed(const Failure& failure) override;

 private:
  MessageBoxes& boxes_;
  Window window_;
};

}  // namespace tidora
