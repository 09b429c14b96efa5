#include "platform/win32/ListControls.h"

#include <algorithm>

#include "platform/win32/ChildWindow.h"
#include "platform/win32/SystemFunctions.h"
#include "platform/win32/WideText.h"

namespace tidora {

namespace {

// The shell's own small icon for a path, as Explorer shows it.
class SmallShellIcon {
 public:
  SmallShellIcon() = default;
  SmallShellIcon(const wchar_t* path, DWORD attributes, UINT flags) {
    SHFILEINFOW info{};
    const ShellFileInfoFunction fileInfo = ShellFileInfo();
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

SmallShellIcon IconFor(const ListLine& line) {
  switch (line.icon) {
    case LineIcon::kFolder:
      return SmallShellIcon(L"folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_USEFILEATTRIBUTES);
    case LineIcon::kOpenFolder:
      return SmallShellIcon(L"folder", FILE_ATTRIBUTE_DIRECTORY,
                            SHGFI_USEFILEATTRIBUTES | SHGFI_OPENICON);
    case LineIcon::kDrive:
      return SmallShellIcon(WideFromUtf8(line.iconPath).c_str(), 0, 0);
    case LineIcon::kNone:
      break;
  }
  return SmallShellIcon();
}

void DrawLine(const DRAWITEMSTRUCT& item, const std::wstring& text, int indent, HICON icon,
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

void ListControl::Create(HWND parent, int id, bool asDropDown, DWORD extraStyle) {
  dropDown = asDropDown;
  const DWORD common = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | extraStyle;
  if (dropDown) {
    handle = CreateChildWindow(parent, id, L"COMBOBOX", L"",
                               common | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0);
  } else {
    handle = CreateChildWindow(
        parent, id, L"LISTBOX", L"",
        common | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
        WS_EX_CLIENTEDGE);
  }
}

void ListControl::SetLines(std::vector<ListLine> newLines) {
  lines = std::move(newLines);
  SendMessageW(handle, WM_SETREDRAW, FALSE, 0);
  SendMessageW(handle, dropDown ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
  for (const ListLine& line : lines) {
    const std::wstring text = WideFromUtf8(line.text);
    SendMessageW(handle, dropDown ? CB_ADDSTRING : LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
  }
  SendMessageW(handle, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(handle, nullptr, TRUE);
}

std::optional<std::size_t> ListControl::CurrentLine() const {
  const LRESULT index = SendMessageW(handle, dropDown ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return std::nullopt;
  return static_cast<std::size_t>(index);
}

void ListControl::SetCurrentLine(std::size_t index) {
  SendMessageW(handle, dropDown ? CB_SETCURSEL : LB_SETCURSEL, index, 0);
}

void ListControl::Draw(const DRAWITEMSTRUCT& item) const {
  if (item.itemID == static_cast<UINT>(-1) || item.itemID >= lines.size()) {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
    return;
  }
  const ListLine& line = lines[item.itemID];
  const SmallShellIcon icon = IconFor(line);
  const int size = IconSize(item);
  DrawLine(item, WideFromUtf8(line.text), line.indent * (size / 2 + 2), icon.Handle(), size);
}

}  // namespace tidora
