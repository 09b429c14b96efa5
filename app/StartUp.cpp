#include "app/StartUp.h"

#include <memory>

#include "app/MainWindow.h"
#include "gamefolder/FolderFile.h"
#include "gamefolder/FolderPicker.h"
#include "platform/Window.h"

namespace tidora {

int RunTidora() {
  WindowMessageBoxes boxes;
  MainWindow main(boxes);  // created hidden
  std::unique_ptr<FolderPicker> picker;
  if (FileExists(kFolderFileName)) {
    main.Show();
  } else {
    picker = std::make_unique<FolderPicker>(boxes, [&picker, &main] {
      picker->Close();
      main.Show();
    });
    picker->Show();
  }
  return RunMessageLoop();
}

}  // namespace tidora
