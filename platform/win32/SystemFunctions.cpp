#include "platform/win32/SystemFunctions.h"

namespace tidora {

namespace {

template <typename Function>
void LookUp(Function& function, HMODULE module, const char* name) {
  if (module == nullptr) return;
  // Through a plain function pointer, as GCC wants for a cast between
  // function types.
  function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

const SystemFunctions& Functions() {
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

ShellFileInfoFunction ShellFileInfo() {
  static const ShellFileInfoFunction function = [] {
    ShellFileInfoFunction found = nullptr;
    LookUp(found, LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32),
           "SHGetFileInfoW");
    return found;
  }();
  return function;
}

}  // namespace tidora
