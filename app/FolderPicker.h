#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gamefolder/Drives.h"
#include "gamefolder/FolderBrowser.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/Window.h"

namespace tidora {

// What the picker tells the program that showed it.
class FolderPickerOwner {
 public:
  virtual ~FolderPickerOwner() = default;
  // path.ini holds the chosen folder now.
  virtual void FolderChosen() = 0;
  // Closed without a folder.
  virtual void PickerClosed() = 0;
};

// The folder picker's behaviour behind its window: the player opens folders
// and drives, and "OK" stores the open folder in path.ini. What fails is told
// in an error box, and the picker stays.
class FolderPicker : public WindowEvents {
 public:
  // Starts at the working directory, on its drive.
  FolderPicker(WindowControls& window, MessageBoxes& boxes, FolderPickerOwner& owner,
               std::vector<Drive> drives);

  const std::string& OpenFolder() const { return browser_.Path(); }

  void Clicked(int controlId) override;
  void ItemOpened(int controlId, std::size_t index) override;
  void SelectionChanged(int controlId, std::size_t index) override;
  void CloseRequested() override;
  void Failed(const Failure& failure) override;

 private:
  void ShowOpenFolder();

  WindowControls& window_;
  MessageBoxes& boxes_;
  FolderPickerOwner& owner_;
  std::vector<Drive> drives_;
  FolderBrowser browser_;
};

}  // namespace tidora
