#include "platform/win32/ui/SystemFunctions_win32.h"

#include <string>

namespace tidora {

namespace {

template <typename Function>
void LookUp(Function& function, HMODULE module, const char* name) {
  if (module == nullptr) return;
  // Through a plain function pointer, as GCC wants for a cast between
  // function types.
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// By its full path in System32: Windows 7 without update KB2533623 refuses
// LOAD_LIBRARY_SEARCH_SYSTEM32, and a bare name would search the exe's
// folder, where a download may have put a shell32.dll of its own.
HMODULE LoadShell32() {
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return LoadLibraryW((std::wstring(system, length) + L"\\shell32.dll").c_str());
}

}  // namespace

const SystemFunctions& LookedUpSystemFunctions() {
  static const SystemFunctions functions = [] {
    SystemFunctions found;
    const HMODULE user = GetModuleHandleW(L"user32.dll");
    LookUp(found.getDpiForWindow, user, "GetDpiForWindow");
    LookUp(found.adjustWindowRectExForDpi, user, "AdjustWindowRectExForDpi");
    LookUp(found.getSystemMetricsForDpi, user, "GetSystemMetricsForDpi");
    LookUp(found.systemParametersInfoForDpi, user, "SystemParametersInfoForDpi");
    LookUp(found.setDefaultDllDirectories, GetModuleHandleW(L"kernel32.dll"),
           "SetDefaultDllDirectories");
    return found;
  }();
  return functions;
}

decltype(&::SHGetFileInfoW) LookedUpShellFileInfo() {
  static const auto function = [] {
    decltype(&::SHGetFileInfoW) found = nullptr;
    LookUp(found, LoadShell32(), "SHGetFileInfoW");
    return found;
  }();
  return function;
}

}  // namespace tidora
