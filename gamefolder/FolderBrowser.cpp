#include "gamefolder/FolderBrowser.h"

#include <utility>

#include "platform/system/Folders.h"

namespace tidora {

FolderBrowser::FolderBrowser(std::string path) { OpenPath(std::move(path)); }

void FolderBrowser::Open(std::size_t index) { OpenPath(OpenedPath(path_, entries_, index)); }

bool IsShownInPicker(bool hidden, bool system) {
  // Wine marks every dot folder hidden, and the way to a Steam game on Linux
  // goes through ".steam"; Explorer, too, leaves out only the folders that
  // are both, the system's own ("$Recycle.Bin", "System Volume Information").
  return !(hidden && system);
}

void FolderBrowser::OpenPath(std::string path) {
  // Listed first, so that a failure leaves the list as it was.
  std::vector<std::string> shown;
  for (Subfolder& folder : ListSubfolders(path)) {
    if (IsShownInPicker(folder.hidden, folder.system)) shown.push_back(std::move(folder.name));
  }
  std::vector<DirectoryEntry> entries = DirectoryEntries(path, std::move(shown));
  path_ = std::move(path);
  entries_ = std::move(entries);
}

}  // namespace tidora
