#pragma once

#include <memory>
#include <string>

#include "platform/Failure.h"
#include "platform/MessageBoxes.h"
#include "platform/WindowLayout.h"

namespace tidora {

// What a window hands to the program. Every call runs inside one event;
// a Failure that escapes it is handed to Failed, so nothing ends the program.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void Clicked(int controlId) = 0;
  virtual void DriveChosen(int /*controlId*/) {}
  // The close button or the system's close command.
  virtual void CloseRequested() = 0;
  virtual void Failed(const Failure& failure) = 0;
};

// A fixed tool window built from its table; created hidden.
class Window {
 public:
  Window(const WindowLayout& layout, WindowEvents& events);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The first time, the focus goes to the control with the lowest tab index.
  void Show();
  void Hide();
  // Closes the window for good; it may be called from the window's own event.
  void Close();

  std::string ControlText(int controlId) const;
  // The folder open in the window's directory list.
  std::string DirectoryPath() const;
  // Opens the drive list's chosen drive, at its current folder, in the
  // directory list. On a Failure (a drive not ready) both lists show what
  // they showed before.
  void OpenChosenDrive();

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

// Runs the program's windows until EndProgram; gives the exit code.
int RunMessageLoop();
void EndProgram();

// The system's message boxes, modal to the program's active window.
class WindowMessageBoxes : public MessageBoxes {
 public:
  void Show(const std::string& prompt, int style, const std::string& title) override;
};

}  // namespace tidora
