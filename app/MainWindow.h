#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/FolderPicker.h"
#include "app/StatusReader.h"
#include "app/StatusText.h"
#include "platform/system/Elevation.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Window.h"

namespace tidora {

// What the main window tells the program that showed it.
class MainWindowOwner {
 public:
  virtual ~MainWindowOwner() = default;
  // The player closed it: the program ends.
  virtual void MainWindowClosed() = 0;
  // A window for the folder picker, owned by the main window, created
  // hidden; the picker's window before it is gone.
  virtual WindowControls& NewPickerWindow() = 0;
  // Shows it, modal, with its events going to `picker`.
  virtual void ShowPickerWindow(WindowEvents& picker) = 0;
  // Closes it for good; called from the picker's own event.
  virtual void ClosePickerWindow() = 0;
};

// The main window's behaviour: the two heights, the three commands, and the
// status area that says what the game folder holds, with the button that
// chooses another in the folder picker.
class MainWindow : public WindowEvents, private FolderPickerOwner {
 public:
  MainWindow(WindowControls& window, MessageBoxes& boxes, Elevation& elevation,
             MainWindowOwner& owner);

  // Shows the window, its fields with the heights of the water Tidora wrote
  // when water.dat holds it, "0" and "0.2" otherwise.
  void Show();

  void Clicked(int controlId) override;
  // What no notice of the system covers is looked at again (the running
  // game), unless a command is running.
  void Activated() override;
  // An answer of the status, read beside the window, or a notice that
  // something changed: the area shows what is known.
  void Arrived() override;
  // True while a part of the status area is still being read.
  bool StatusReading() const { return status_.Reading(); }
  void CloseRequested() override;
  void Failed(const Failure& failure) override;

 private:
  // Each line that asks the player to act carries the warning icon.
  void ShowStatus(std::vector<StatusLine> lines);
  void SetWaterHeight();
  void ChooseGameFolder();
  // The picker's "OK" stored a folder: the area names it.
  void FolderChosen() override;
  // Closed: path.ini stays as it was.
  void PickerClosed() override;

  WindowControls& window_;
  MessageBoxes& boxes_;
  Elevation& elevation_;
  MainWindowOwner& owner_;
  // The status area shows what the reader has.
  void TakeStatus();
  AlreadyRead AlreadyReadNow();
  std::optional<UnchangedSearch> UnchangedSearchNow();
  // False for a control that runs no command.
  bool RunCommand(int controlId);
  std::vector<StatusLine> statusShown_;
  StatusReader status_;
  // The fields as Show left them, until the first water files' answer.
  std::optional<std::pair<std::string, std::string>> heightsShown_;
  // From Show until the first arrival is taken.
  bool readsHeldUntilShown_ = false;
  bool commandRunning_ = false;
  std::optional<FolderPicker> picker_;
};

}  // namespace tidora
