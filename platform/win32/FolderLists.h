#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "gamefolder/FolderBrowser.h"

namespace tidora {

// The directory list on an owner-drawn list box: the folders from the root
// down to the current path, indented, then its subfolders. A double click or
// Enter opens the highlighted folder; a single click only highlights it.
struct DirectoryListControl {
  HWND list = nullptr;
  std::optional<FolderBrowser> browser;

  void Create(HWND parent, int id, DWORD extraStyle);
  void Show(FolderBrowser shown);
  void OpenHighlighted();
  void Draw(const DRAWITEMSTRUCT& item) const;
};

struct Drive {
  std::wstring root;  // "C:\"
  std::string text;   // "c: [System]"
};

// The drive list on an owner-drawn drop-down list, in the "c: [label]" form.
struct DriveListControl {
  HWND combo = nullptr;
  std::vector<Drive> drives;

  void Create(HWND parent, int id, DWORD extraStyle);
  // Shows the drive that `path` lies on.
  void Select(const std::string& path);
  std::string ChosenDriveText() const;
  void Draw(const DRAWITEMSTRUCT& item) const;
};

// The current folder of the drive that a drive text names ("c: [System]").
std::string DriveCurrentFolder(const std::string& driveText);

}  // namespace tidora
