#include "platform/ui/SystemFunctions_win32.h"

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
    LookUp(found, LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32),
           "SHGetFileInfoW");
    return found;
  }();
  return function;
}

}  // namespace tidora
