#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "gamefolder/DirectoryTree.h"

namespace tidora {

// Whether the directory list shows a folder with these marks.
bool IsShownInPicker(bool hidden, bool system);

// What the directory list shows: its current path and the lines for it. A
// folder that cannot be listed is a Failure and changes nothing.
class FolderBrowser {
 public:
  explicit FolderBrowser(std::string path);

  const std::string& Path() const { return path_; }
  const std::vector<DirectoryEntry>& Entries() const { return entries_; }

  void Open(std::size_t index);
  void OpenPath(std::string path);

 private:
  std::string path_;
  std::vector<DirectoryEntry> entries_;
};

}  // namespace tidora
