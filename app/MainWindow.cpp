#include "app/MainWindow.h"

#include <chrono>
#include <utility>

#include "app/Commands.h"
#include "app/MainWindowLayout.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "gamefolder/Drives.h"
#include "gamefolder/ModLoader.h"
#include "gamefolder/PathIni.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/WindowsPaths.h"
#include "water/WaterHeightText.h"

namespace tidora {

namespace {

// Far longer than path.ini's read takes, short enough that a drive that
// hangs keeps the window away unnoticed.
constexpr std::chrono::milliseconds kGameFolderAwaitedAtStart{100};

// Where the picker opens: the stored game folder, or the working directory
// when path.ini names none that can be read.
std::string StoredOrWorkingFolder() {
  try {
    return ReadGameFolder();
  } catch (const Failure&) {
    return WorkingDirectory();
  }
}

}  // namespace

MainWindow::MainWindow(WindowControls& window, MessageBoxes& boxes, Elevation& elevation,
                       MainWindowOwner& owner)
    : window_(window),
      boxes_(boxes),
      elevation_(elevation),
      owner_(owner),
      // The stocks and path.ini lie in the working directory.
      status_(WorkingDirectory(), [this] { window_.PostArrived(); }) {}

void MainWindow::Show() {
  heightsShown_.emplace(window_.ControlText(kWaterHeightBox), window_.ControlText(kWaveHeightBox));
  status_.ReadAll();
  // The window opens as high as the game folder's lines, and is not made
  // higher as soon as it shows; the other parts are read from the first
  // arrival it takes, so that their threads leave its first frame alone.
  status_.AwaitGameFolder(kGameFolderAwaitedAtStart);
  status_.Hold();
  readsHeldUntilShown_ = true;
  status_.TakeArrivals();
  ShowStatus(StatusLinesSoFar(status_.SoFar()));
  window_.Show();
}

void MainWindow::TakeStatus() {
  if (readsHeldUntilShown_ && !commandRunning_) {
    readsHeldUntilShown_ = false;
    status_.LetGo();
  }
  if (!status_.TakeArrivals()) return;
  const StatusSoFar& soFar = status_.SoFar();
  // The fields get the heights of Tidora's own water once, unless the
  // player typed in them before the answer came.
  if (heightsShown_ && soFar.waterFiles) {
    const WaterFileState& waterDat = soFar.waterFiles->waterDat;
    if (waterDat.content == WaterContent::kOwn && waterDat.heights &&
        window_.ControlText(kWaterHeightBox) == heightsShown_->first &&
        window_.ControlText(kWaveHeightBox) == heightsShown_->second) {
      window_.SetControlText(kWaterHeightBox, waterDat.heights->waterHeight);
      window_.SetControlText(kWaveHeightBox, waterDat.heights->waveHeight);
    }
    heightsShown_.reset();
  }
  ShowStatus(StatusLinesSoFar(soFar));
}

void MainWindow::Arrived() {
  // After a command its answers are taken anyway.
  if (!commandRunning_) TakeStatus();
}

void MainWindow::ShowStatus(std::vector<StatusLine> lines) {
  // Set only when it changed: the area does not flicker at every activation.
  if (lines == statusShown_) return;
  window_.SetLines(kStatusArea, lines);
  statusShown_ = std::move(lines);
}

void MainWindow::SetWaterHeight() {
  // A decimal comma is written as the point the game needs, and the field
  // shows what is written.
  const auto typed = [this](int field) {
    const std::string text = window_.ControlText(field);
    const std::string pointed = WithDecimalCommaAsPoint(text);
    if (pointed != text) window_.SetControlText(field, pointed);
    return pointed;
  };
  const std::string waveHeight = typed(kWaveHeightBox);
  const std::string waterHeight = typed(kWaterHeightBox);
  const AlreadyRead read = AlreadyReadNow();
  tidora::SetWaterHeight(waterHeight, waveHeight, boxes_, elevation_, &read);
}

void MainWindow::ChooseGameFolder() {
  picker_.reset();
  WindowControls& window = owner_.NewPickerWindow();
  picker_.emplace(window, boxes_, static_cast<FolderPickerOwner&>(*this), SystemDrives(),
                  StoredOrWorkingFolder());
  owner_.ShowPickerWindow(*picker_);
}

void MainWindow::FolderChosen() {
  owner_.ClosePickerWindow();
  status_.GameFolderChosen();
}

void MainWindow::PickerClosed() { owner_.ClosePickerWindow(); }

void MainWindow::Clicked(int controlId) {
  if (controlId == kGameFolderButton) {
    ChooseGameFolder();
    return;
  }
  if (RunCommand(controlId)) TakeStatus();
}

// The box a command shows activates the window again as it closes; the
// status is read once, after the command, and no read starts while it
// writes.
bool MainWindow::RunCommand(int controlId) {
  // The command's own hold lets the reads go when it ends.
  readsHeldUntilShown_ = false;
  const struct CommandRunning {
    bool& running;
    StatusReader& status;
    CommandRunning(bool& flag, StatusReader& reader) : running(flag), status(reader) {
      running = true;
      status.Hold();
    }
    ~CommandRunning() {
      running = false;
      status.LetGo();
    }
  } commandRunning(commandRunning_, status_);
  switch (controlId) {
    case kSetWaterHeightButton:
      SetWaterHeight();
      status_.FilesWritten();
      return true;
    case kAboutButton:
      ShowAbout(boxes_);
      return true;
    case kRestoreButton: {
      const AlreadyRead read = AlreadyReadNow();
      RestoreStockWater(boxes_, elevation_, &read);
      status_.FilesWritten();
      return true;
    }
    default:
      return false;
  }
}

AlreadyRead MainWindow::AlreadyReadNow() {
  return {UnchangedSearchNow(), &status_.KnownPrograms()};
}

std::optional<UnchangedSearch> MainWindow::UnchangedSearchNow() {
  // The notices that came, taken with no read started: the lanes are held.
  TakeStatus();
  if (!status_.SoFar().gameFolder) return std::nullopt;
  const std::string& folder = *status_.SoFar().gameFolder;
  auto search = status_.UnchangedModLoaderSearch(folder);
  if (!search) return std::nullopt;
  // A modloader folder made just now may not have been told yet: a search
  // that found none counts only while there is none.
  if (search->entriesSearched == 0 && IsFolder(InFolder(folder, kModLoaderFolder))) {
    return std::nullopt;
  }
  return UnchangedSearch{folder, std::move(*search)};
}

void MainWindow::Activated() {
  if (!commandRunning_) status_.Activated();
}

void MainWindow::CloseRequested() {
  // Nothing to save or ask: the window goes at once and the program ends.
  window_.Hide();
  owner_.MainWindowClosed();
}

void MainWindow::Failed(const Failure& failure) { ShowError(boxes_, DescribeFailure(failure)); }

}  // namespace tidora
