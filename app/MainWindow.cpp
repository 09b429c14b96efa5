#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "app/MainWindowLayout.h"
#include "app/RestoreCommand.h"
#include "platform/FailureReport.h"
#include "water/SetWaterHeight.h"

namespace tidora {

MainWindow::MainWindow(MessageBoxes& boxes) : boxes_(boxes), window_(kMainWindow, *this) {}

void MainWindow::Clicked(int controlId) {
  switch (controlId) {
    case kSetWaterHeightButton: {
      const std::string waveHeight = window_.ControlText(kWaveHeightBox);
      const std::string waterHeight = window_.ControlText(kWaterHeightBox);
      SetWaterHeight(waterHeight, waveHeight, boxes_);
      break;
    }
    case kAboutButton:
      ShowAbout(boxes_);
      break;
    case kRebuildButton:
      RestoreWater(boxes_);
      break;
    default:
      break;
  }
}

void MainWindow::CloseRequested() {
  // Nothing to save or ask: the window goes at once and the program ends.
  window_.Hide();
  EndProgram();
}

void MainWindow::Failed(const Failure& failure) { ShowError(boxes_, DescribeFailure(failure)); }

}  // namespace tidora
