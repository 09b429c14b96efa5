#include <windows.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/MainWindowLayout.h"
#include "app/Messages.h"
#include "platform/system/ShortLocks.h"
#include "platform/system/WideText_win32.h"
#include "water/WaterFileBytes.h"

// The floor that a click of Tidora's under Wine is timed against: a window
// whose set and rebuild buttons have Tidora's ids, so that the same driver
// clicks both. A click reads path.ini, writes the two water files durably
// (a temporary beside each, flushed, moved over) and shows the box that
// Tidora shows, and nothing else: no checks, no stock kept, no lock; a
// move that meets a short hold is tried again, as Tidora's is.
//
// Started with "--form" it is the floor of Tidora's start instead: a themed
// form with the main window's controls from its table, in the message
// font, made before the form shows, as any form is.

namespace {

using tidora::Utf8FromWide;
using tidora::WideFromUtf8;

struct Handle {
  HANDLE handle;
  explicit Handle(HANDLE opened) : handle(opened) {
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("open");
  }
  ~Handle() { CloseHandle(handle); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

std::string ReadWhole(const std::wstring& path) {
  const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  std::string bytes;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file.handle, chunk, sizeof chunk, &got, nullptr) && got > 0) {
    bytes.append(chunk, got);
  }
  return bytes;
}

// The last line of path.ini that is not blank, in the system code page or
// UTF-8 behind its byte-order mark.
std::wstring GameFolder() {
  std::string bytes = ReadWhole(L"path.ini");
  UINT codePage = CP_ACP;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    bytes.erase(0, 3);
    codePage = CP_UTF8;
  }
  while (!bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n' || bytes.back() == ' ')) {
    bytes.pop_back();
  }
  const std::size_t lineEnd = bytes.find_last_of("\r\n");
  const std::string line = lineEnd == std::string::npos ? bytes : bytes.substr(lineEnd + 1);
  const auto folder = tidora::WideFromCodePage(line, codePage, 0);
  if (!folder || folder->empty()) throw std::runtime_error("path.ini");
  return *folder;
}

std::wstring WriteTemporary(const std::wstring& target, std::string_view bytes) {
  const std::wstring temporary = target + L".floor.tmp";
  const Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  if (!WriteFile(file.handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
      written != bytes.size() || !FlushFileBuffers(file.handle)) {
    throw std::runtime_error("write");
  }
  return temporary;
}

// A reader that has the target open for a moment (Tidora's status beside,
// a virus scanner) is waited out as Tidora waits it out.
void MoveOver(const std::wstring& from, const std::wstring& to) {
  for (int retry = 0;; ++retry) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return;
    }
    const DWORD error = GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
    if (!held || retry == tidora::kShortLockRetries) throw std::runtime_error("move");
    Sleep(static_cast<DWORD>(tidora::ShortLockPause(retry).count()));
  }
}

// Both temporaries first, then both moves, as Tidora does it.
void WriteBothWaterFiles(std::string_view waterDat, std::string_view water1Dat) {
  const std::wstring data = GameFolder() + L"\\data\\";
  const std::wstring first = WriteTemporary(data + L"water.dat", waterDat);
  const std::wstring second = WriteTemporary(data + L"water1.dat", water1Dat);
  MoveOver(first, data + L"water.dat");
  MoveOver(second, data + L"water1.dat");
}

std::string FieldText(HWND window, int id) {
  wchar_t text[256] = {};
  GetDlgItemTextW(window, id, text, 256);
  return Utf8FromWide(text);
}

void ShowBox(HWND window, const tidora::WhatWasDone& done, const char* title) {
  const tidora::Confirmation confirmation = tidora::ConfirmationOf(done);
  MessageBoxW(window, WideFromUtf8(confirmation.prompt).c_str(), WideFromUtf8(title).c_str(),
              MB_ICONINFORMATION | MB_OK);
}

void Set(HWND window) {
  const std::string waterHeight = FieldText(window, tidora::kWaterHeightBox);
  const std::string waveHeight = FieldText(window, tidora::kWaveHeightBox);
  const std::string bytes = tidora::WaterFileBytes(waterHeight, waveHeight);
  WriteBothWaterFiles(bytes, bytes);
  tidora::WhatWasDone done{};
  done.command = tidora::WritingCommand::kSetWaterHeight;
  done.waterHeight = waterHeight;
  done.waveHeight = waveHeight;
  ShowBox(window, done, tidora::kWaterHeightSetTitle);
}

void Rebuild(HWND window) {
  WriteBothWaterFiles(ReadWhole(L"rebuild.dat"), ReadWhole(L"rebuild1.dat"));
  tidora::WhatWasDone done{};
  done.command = tidora::WritingCommand::kRestore;
  done.stocksUsed = {"rebuild.dat", "rebuild1.dat"};
  ShowBox(window, done, tidora::kStockWaterRestoredTitle);
}

void Clicked(HWND window, int id) {
  try {
    if (id == tidora::kSetWaterHeightButton) Set(window);
    if (id == tidora::kRestoreButton) Rebuild(window);
  } catch (const std::exception& failure) {
    MessageBoxW(window, WideFromUtf8(failure.what()).c_str(), L"Fehler", MB_ICONERROR | MB_OK);
  }
}

LRESULT CALLBACK FloorWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) Clicked(window, LOWORD(wParam));
  if (message == WM_CLOSE) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

void AddControl(HWND window, const wchar_t* kind, const wchar_t* text, int id, int top) {
  CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE, 8, top, 200, 20, window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

void AddFormControls(HWND window) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const tidora::ControlLayout* control : tidora::InTabOrder(tidora::kMainWindowControls)) {
    const wchar_t* kind = L"STATIC";
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD exStyle = 0;
    if (control->kind == tidora::ControlKind::kTextBox) {
      kind = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      exStyle = WS_EX_CLIENTEDGE;
    } else if (control->kind == tidora::ControlKind::kButton) {
      kind = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
    }
    const tidora::PixelRect place = tidora::ControlPixels(*control, dpi);
    const HWND made = CreateWindowExW(
        exStyle, kind, WideFromUtf8(control->text).c_str(), style, place.left, place.top,
        place.width, place.height, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control->id)), nullptr, nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  const bool form = std::wstring_view(arguments) == L"--form";
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = FloorWindow;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"FloorTidora";
  RegisterClassW(&windowClass);
  const HWND window = CreateWindowExW(
      WS_EX_TOOLWINDOW, L"FloorTidora", L"Floor",
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (form ? 0 : WS_VISIBLE), CW_USEDEFAULT,
      CW_USEDEFAULT, form ? 380 : 240, form ? 220 : 160, nullptr, nullptr, instance, nullptr);
  if (form) {
    AddFormControls(window);
    ShowWindow(window, SW_SHOWNORMAL);
  } else {
    AddControl(window, L"EDIT", L"0", tidora::kWaterHeightBox, 8);
    AddControl(window, L"EDIT", L"0.2", tidora::kWaveHeightBox, 32);
    AddControl(window, L"BUTTON", L"Wasserhöhe setzen", tidora::kSetWaterHeightButton, 56);
    AddControl(window, L"BUTTON", L"rebuild", tidora::kRestoreButton, 80);
  }
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
