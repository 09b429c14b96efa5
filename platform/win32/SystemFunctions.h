#pragma once

#include <windows.h>
#include <shellapi.h>

namespace tidora {

// The functions that not every supported Windows has, or that live in a DLL
// loaded only when needed, looked up at run time in one place. Each is null
// where the system lacks it.
struct SystemFunctions {
  // Windows 10 and later.
  UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
  BOOL(WINAPI* adjustWindowRectExForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
  int(WINAPI* getSystemMetricsForDpi)(int, UINT) = nullptr;
  BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;
  // Windows 7 only with its update KB2533623.
  BOOL(WINAPI* setDefaultDllDirectories)(DWORD) = nullptr;
};

// Looked up at the first call.
const SystemFunctions& Functions();

using ShellFileInfoFunction = DWORD_PTR(WINAPI*)(const wchar_t*, DWORD, SHFILEINFOW*, UINT, UINT);

// SHGetFileInfoW. The shell is loaded at the first call only, so that the
// main window, which most starts show alone, does not wait for it.
ShellFileInfoFunction ShellFileInfo();

}  // namespace tidora
