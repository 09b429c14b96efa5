#pragma once

#include "platform/MessageBoxes.h"
#include "platform/Window.h"

namespace tidora {

// The main window's behaviour: the two heights and the three commands.
class MainWindow : public WindowEvents {
 public:
  MainWindow(WindowControls& window, MessageBoxes& boxes);

  void Clicked(int controlId) override;
  void CloseRequested() override;
  void Failed(const Failure& failure) override;

 private:
  WindowControls& window_;
  MessageBoxes& boxes_;
};

}  // namespace tidora
