#include "platform/win32/FolderLists.h"

#include <shellapi.h>

#include <algorithm>

#include "gamefolder/DriveText.h"
#include "platform/Failure.h"
#include "platform/win32/ChildWindow.h"
#include "platform/win32/WideText.h"

namespace tidora {

namespace {

using FileInfoFunction = DWORD_PTR(WINAPI*)(const wchar_t*, DWORD, SHFILEINFOW*, UINT, UINT);

// The shell is loaded only when the picker draws its first line: the main
// window, which most starts show alone, does not wait for it.
FileInfoFunction ShellFileInfo() {
  static const FileInfoFunction function = [] {
    const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return shell == nullptr ? nullptr
                            : reinterpret_cast<FileInfoFunction>(reinterpret_cast<void (*)()>(
                                  GetProcAddress(shell, "SHGetFileInfoW")));
  }();
  return function;
}

// The shell's own small icon for a path, as Explorer shows it.
class SmallShellIcon {
 public:
  SmallShellIcon(const wchar_t* path, DWORD attributes, UINT flags) {
    SHFILEINFOW info{};
    const FileInfoFunction fileInfo = ShellFileInfo();
    if (fileInfo != nullptr &&
        fileInfo(path, attributes, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON | flags)) {
      icon_ = info.hIcon;
    }
  }
  ~SmallShellIcon() {
    if (icon_ != nullptr) DestroyIcon(icon_);
  }
  SmallShellIcon(const SmallShellIcon&) = delete;
  SmallShellIcon& operator=(const SmallShellIcon&) = delete;
  HICON Handle() const { return icon_; }

 private:
  HICON icon_ = nullptr;
};

void DrawEntry(const DRAWITEMSTRUCT& item, const std::wstring& text, int indent, HICON icon,
               int iconSize) {
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  const int height = item.rcItem.bottom - item.rcItem.top;
  int x = item.rcItem.left + 2 + indent;
  if (icon != nullptr) {
    DrawIconEx(dc, x, item.rcItem.top + (height - iconSize) / 2, icon, iconSize, iconSize, 0,
               nullptr, DI_NORMAL);
  }
  x += iconSize + 3;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT textRect = item.rcItem;
  textRect.left = x;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

// The item's height is the small icon's size and a little room.
int IconSize(const DRAWITEMSTRUCT& item) {
  return std::max(8, static_cast<int>(item.rcItem.bottom - item.rcItem.top) - 2);
}

}  // namespace

void DirectoryListControl::Create(HWND parent, int id, DWORD extraStyle) {
  list = CreateChildWindow(parent, id, L"LISTBOX", L"",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                               LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                               extraStyle,
                           WS_EX_CLIENTEDGE);
}

void DirectoryListControl::Show(FolderBrowser shown) {
  browser.emplace(std::move(shown));
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  int current = 0;
  const auto& entries = browser->Entries();
  for (std::size_t n = 0; n < entries.size(); ++n) {
    const std::wstring name = WideFromUtf8(entries[n].name);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (entries[n].open) current = static_cast<int>(n);
  }
  SendMessageW(list, LB_SETCURSEL, current, 0);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void DirectoryListControl::OpenHighlighted() {
  const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || !browser) return;
  FolderBrowser opened = *browser;
  opened.Open(static_cast<std::size_t>(index));
  Show(std::move(opened));
}

void DirectoryListControl::Draw(const DRAWITEMSTRUCT& item) const {
  if (!browser || item.itemID >= browser->Entries().size()) return;
  const DirectoryEntry& entry = browser->Entries()[item.itemID];
  const SmallShellIcon icon(L"folder", FILE_ATTRIBUTE_DIRECTORY,
                            SHGFI_USEFILEATTRIBUTES | (entry.open ? SHGFI_OPENICON : 0));
  const int size = IconSize(item);
  DrawEntry(item, WideFromUtf8(entry.name), entry.depth * (size / 2 + 2), icon.Handle(), size);
}

void DriveListControl::Create(HWND parent, int id, DWORD extraStyle) {
  combo = CreateChildWindow(parent, id, L"COMBOBOX", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST |
                                CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | extraStyle,
                            0);
  wchar_t roots[512] = {};
  const DWORD length = GetLogicalDriveStringsW(511, roots);
  for (const wchar_t* root = roots; root < roots + length && *root; root += wcslen(root) + 1) {
    // Asking a removable drive for its label would wait for a medium.
    const UINT type = GetDriveTypeW(root);
    wchar_t label[MAX_PATH + 1] = {};
    if ((type != DRIVE_FIXED && type != DRIVE_RAMDISK) ||
        !GetVolumeInformationW(root, label, MAX_PATH + 1, nullptr, nullptr, nullptr, nullptr,
                               0)) {
      label[0] = L'\0';
    }
    Drive drive{root, DriveText(static_cast<char>(root[0]), Utf8FromWide(label))};
    const std::wstring text = WideFromUtf8(drive.text);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    drives.push_back(std::move(drive));
  }
}

void DriveListControl::Select(const std::string& path) {
  for (std::size_t n = 0; n < drives.size(); ++n) {
    if (!path.empty() && DriveOf(path) == DriveOf(drives[n].text)) {
      SendMessageW(combo, CB_SETCURSEL, n, 0);
      return;
    }
  }
}

std::string DriveListControl::ChosenDriveText() const {
  const LRESULT index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return {};
  return drives.at(static_cast<std::size_t>(index)).text;
}

void DriveListControl::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= drives.size()) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
    return;
  }
  const Drive& drive = drives[item.itemID];
  const SmallShellIcon icon(drive.root.c_str(), 0, 0);
  DrawEntry(item, WideFromUtf8(drive.text), 0, icon.Handle(), IconSize(item));
}

std::string DriveCurrentFolder(const std::string& driveText) {
  const std::wstring drive = WideFromUtf8(DriveOf(driveText));
  const DWORD length = GetFullPathNameW(drive.c_str(), 0, nullptr, nullptr);
  if (length == 0) throw LastSystemFailure("geöffnet", driveText);
  std::wstring folder(length, L'\0');
  folder.resize(GetFullPathNameW(drive.c_str(), length, folder.data(), nullptr));
  return Utf8FromWide(folder);
}

}  // namespace tidora
