#include "platform/ui/SystemFunctions_win32.h"

#include "platform/system/SystemLibraries_win32.h"

namespace tidora {

namespace {

template <typename Function>
void LookUp(Function& function, HMODULE module, const char* name) {
  function = LookedUp<Function>(module, name);
}

HMODULE Shell32() {
  static const HMODULE shell = LoadSystemLibrary(L"shell32.dll");
  return shell;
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
  static const auto function = LookedUp<decltype(&::SHGetFileInfoW)>(Shell32(), "SHGetFileInfoW");
  return function;
}

decltype(&::ShellExecuteExW) LookedUpShellExecute() {
  static const auto function = LookedUp<decltype(&::ShellExecuteExW)>(Shell32(), "ShellExecuteExW");
  return function;
}

decltype(&::TaskDialogIndirect) LookedUpTaskDialog() {
  // By its bare name, so that the manifest's version 6 is what loads;
  // Windows takes a library the manifest names from its own side-by-side
  // store, never from the exe's folder.
  static const auto function =
      LookedUp<decltype(&::TaskDialogIndirect)>(LoadLibraryW(L"comctl32.dll"), "TaskDialogIndirect");
  return function;
}

}  // namespace tidora
