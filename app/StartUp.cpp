#include "app/StartUp.h"

#include <optional>

#include "app/MainWindow.h"
#include "app/MainWindowLayout.h"
#include "app/Messages.h"
#include "gamefolder/FolderFile.h"
#include "gamefolder/FolderPicker.h"
#include "gamefolder/FolderPickerLayout.h"
#include "platform/Window.h"

namespace tidora {

namespace {

// The program's two windows; the picker only while no folder is stored.
class Program : public FolderPickerOwner {
 public:
  Program() : main_(mainWindow_, boxes_) { mainWindow_.HandEventsTo(main_); }

  int Run() {
    if (FolderFileExists(kFolderFileName)) {
      mainWindow_.Show();
    } else {
      pickerWindow_.emplace(kFolderPicker);
      picker_.emplace(*pickerWindow_, *this, SystemDrives());
      pickerWindow_->HandEventsTo(*picker_);
      pickerWindow_->Show();
    }
    return RunMessageLoop();
  }

  void FolderChosen() override {
    pickerWindow_->Close();
    mainWindow_.Show();
  }

  // The main window is still hidden: without a folder there is nothing to
  // show, so closing the picker ends the program and writes nothing.
  void PickerClosed() override { EndProgram(); }

  void PickerFailed(const Failure& failure) override {
    ShowError(boxes_, DescribeFailure(failure));
  }

 private:
  WindowMessageBoxes boxes_;
  Window mainWindow_{kMainWindow};  // created hidden
  MainWindow main_;
  std::optional<Window> pickerWindow_;
  std::optional<FolderPicker> picker_;
};

}  // namespace

int RunTidora() {
  try {
    Program program;
    return program.Run();
  } catch (const Failure& failure) {
    WindowMessageBoxes boxes;
    ShowError(boxes, DescribeFailure(failure));
    return 1;
  }
}

}  // namespace tidora
