#include "app/FolderPicker.h"

#include <atomic>
#include <thread>
#include <utility>

#include "app/FolderPickerLayout.h"
#include "app/FolderPickerTexts.h"
#include "app/Messages.h"
#include "gamefolder/InstalledGame.h"
#include "gamefolder/PathIni.h"
#include "gamefolder/Sicherungen.h"
#include "platform/system/Folders.h"
#include "platform/system/LeftBehind.h"
#include "platform/system/WindowsPaths.h"

namespace tidora {

namespace {

std::vector<ListLine> DriveLines(const std::vector<Drive>& drives) {
  std::vector<ListLine> lines;
  for (const Drive& drive : drives) {
    lines.push_back({DriveText(drive), 0, LineIcon::kDrive, drive.root});
  }
  return lines;
}

std::vector<ListLine> FolderLines(const std::vector<DirectoryEntry>& entries) {
  std::vector<ListLine> lines;
  for (const DirectoryEntry& entry : entries) {
    lines.push_back({entry.name, entry.depth,
                     entry.open ? LineIcon::kOpenFolder : LineIcon::kFolder, {}});
  }
  return lines;
}

// A start folder that cannot be listed (gone since it was chosen, refused)
// gives way to the nearest folder above it that can, and where none can,
// to the working directory, without a box.
FolderBrowser BrowserAt(const std::string& startFolder) {
  std::string folder = startFolder;
  while (true) {
    try {
      return FolderBrowser(folder);
    } catch (const Failure&) {
      const std::string above = FolderAndName(folder).first;
      if (above == folder || above == "." || above.empty()) break;
      folder = above;
    }
  }
  return FolderBrowser(WorkingDirectory());
}

}  // namespace

// Shared by the picker and the search's own thread, which may outlive it.
// The answer is written before `done` and read after it; the window is
// asked for an Arrived only while `posting` keeps the picker's destructor
// from going on.
struct FolderPicker::Search {
  std::atomic<WindowControls*> window{nullptr};  // none once the picker went
  std::atomic<bool> posting{false};
  std::atomic<bool> done{false};
  std::optional<std::string> found;
};

std::string FirstStartFolder(const Registry& registry) {
  return InstalledGameFolder(registry).value_or(WorkingDirectory());
}

FolderPicker::FolderPicker(WindowControls& window, MessageBoxes& boxes, FolderPickerOwner& owner,
                           std::vector<Drive> drives, const std::string& startFolder)
    : window_(window),
      boxes_(boxes),
      owner_(owner),
      drives_(std::move(drives)),
      browser_(BrowserAt(startFolder)) {
  window_.SetLines(kDriveList, DriveLines(drives_));
  ShowOpenFolder();
}

FolderPicker::~FolderPicker() {
  if (!search_) return;
  search_->window = nullptr;
  while (search_->posting) std::this_thread::yield();
}

void FolderPicker::SearchForTheGame(std::shared_ptr<const Registry> registry) {
  search_ = std::make_shared<Search>();
  search_->window = &window_;
  const bool started = LeaveBeside([search = search_, registry] {
    std::optional<std::string> found;
    try {
      found = InstalledGameFolderWithin(*registry, kLongestLookAtOnePlace);
    } catch (const Failure&) {
      // Not found.
    }
    search->found = std::move(found);
    search->done = true;
    search->posting = true;
    if (WindowControls* window = search->window) window->PostArrived();
    search->posting = false;
  });
  if (!started) search_.reset();
}

void FolderPicker::Arrived() {
  if (!search_) return;
  if (!search_->done) return;
  const std::optional<std::string> found = std::move(search_->found);
  search_->window = nullptr;
  while (search_->posting) std::this_thread::yield();
  search_.reset();
  if (!found || moved_) return;
  try {
    browser_.OpenPath(*found);
  } catch (const Failure&) {
    // Gone since it was found: the picker stays where it is, without a box.
    return;
  }
  ShowOpenFolder();
}

void FolderPicker::ShowOpenFolder() {
  const std::vector<DirectoryEntry>& entries = browser_.Entries();
  window_.SetLines(kDirectoryList, FolderLines(entries));
  // The open folder is the last open line: the one above its subfolders.
  std::size_t open = 0;
  for (std::size_t n = 0; n < entries.size(); ++n) {
    if (entries[n].open) open = n;
  }
  if (!entries.empty()) window_.SetCurrentLine(kDirectoryList, open);
  for (std::size_t n = 0; n < drives_.size(); ++n) {
    if (!browser_.Path().empty() && DriveOf(browser_.Path()) == DriveOf(drives_[n].root)) {
      window_.SetCurrentLine(kDriveList, n);
      return;
    }
  }
}

std::optional<std::string> FolderPicker::FolderToStore() const {
  if (HasDataFolder(browser_.Path())) return browser_.Path();
  // A single click on the game's folder only highlights it.
  const auto line = window_.CurrentLine(kDirectoryList);
  if (!line || *line >= browser_.Entries().size()) return std::nullopt;
  std::string highlighted = OpenedPath(browser_.Path(), browser_.Entries(), *line);
  if (!HasDataFolder(highlighted)) return std::nullopt;
  return highlighted;
}

void FolderPicker::Clicked(int controlId) {
  if (controlId == kCancelButton) {
    CloseRequested();
    return;
  }
  if (controlId != kOkButton) return;
  const auto folder = FolderToStore();
  if (!folder) {
    window_.SetControlText(kHintLabel, kNotTheGameFolderHint);
    hintShown_ = true;
    return;
  }
  // Unmarked Sicherungen belong to the folder path.ini names until now; a
  // path.ini that names none, or none that can be read, has no folder to
  // give them.
  std::optional<std::string> stored;
  try {
    stored = ReadGameFolder();
  } catch (const Failure&) {
  }
  // A failing write leaves the picker open, so the player can try again.
  if (stored) MarkFoundSicherung(*stored);
  WriteGameFolder(*folder);
  owner_.FolderChosen();
}

void FolderPicker::ItemOpened(int controlId, std::size_t index) {
  if (controlId != kDirectoryList) return;
  moved_ = true;
  browser_.Open(index);
  ShowOpenFolder();
  HideHint();
}

// The hint was about the folder open then.
void FolderPicker::HideHint() {
  if (!hintShown_) return;
  window_.SetControlText(kHintLabel, "");
  hintShown_ = false;
}

void FolderPicker::SelectionChanged(int controlId, std::size_t index) {
  if (controlId != kDriveList || index >= drives_.size()) return;
  moved_ = true;
  try {
    browser_.OpenPath(DriveCurrentFolder(drives_[index].root));
  } catch (const Failure&) {
    // The drive list shows the new drive already: both lists go back to
    // the folder that is still open.
    ShowOpenFolder();
    throw;
  }
  ShowOpenFolder();
  HideHint();
}

void FolderPicker::CloseRequested() {
  window_.Hide();
  owner_.PickerClosed();
}

// Only "OK" writes, and only path.ini.
void FolderPicker::Failed(const Failure& failure) {
  ShowError(boxes_, DescribeFailure(failure, "„OK“"));
}

}  // namespace tidora
