#include "gamefolder/FolderBrowser.h"

#include <utility>

#include "platform/system/Folders.h"

namespace tidora {

FolderBrowser::FolderBrowser(std::string path) { OpenPath(std::move(path)); }

void FolderBrowser::Open(std::size_t index) { OpenPath(OpenedPath(path_, entries_, index)); }

void FolderBrowser::OpenPath(std::string path) {
  // Listed first, so that a failure leaves the list as it was.
  std::vector<DirectoryEntry> entries = DirectoryEntries(path, ListSubfolders(path));
  path_ = std::move(path);
  entries_ = std::move(entries);
}

}  // namespace tidora
