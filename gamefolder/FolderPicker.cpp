#include "gamefolder/FolderPicker.h"

#include <utility>

#include "gamefolder/FolderFile.h"
#include "gamefolder/FolderPickerLayout.h"
#include "platform/FailureReport.h"

namespace tidora {

FolderPicker::FolderPicker(MessageBoxes& boxes, std::function<void()> chosen)
    : boxes_(boxes), chosen_(std::move(chosen)), window_(kFolderPicker, *this) {}

void FolderPicker::Clicked(int controlId) {
  if (controlId != kOkButton) return;
  // A failing write leaves the picker open, so the player can try again.
  WriteGameFolder(window_.DirectoryPath());
  chosen_();
}

void FolderPicker::DriveChosen(int /*controlId*/) { window_.OpenChosenDrive(); }

void FolderPicker::CloseRequested() {
  // The main window is still hidden: without a folder there is nothing to
  // show, so closing the picker ends the program and writes nothing.
  window_.Hide();
  EndProgram();
}

void FolderPicker::Failed(const Failure& failure) {
  ShowError(boxes_, DescribeFailure(failure));
}

}  // namespace tidora
