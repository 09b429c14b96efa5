#include <windows.h>

#include "app/StartUp.h"
#include "platform/FailureReport.h"
#include "platform/Window.h"

namespace {

// A downloaded exe sits beside whatever else was downloaded: DLLs are taken
// from System32 only. Looked up, as unpatched Windows 7 lacks the function.
void LoadLibrariesFromSystemOnly() {
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  const auto setDirectories = reinterpret_cast<SetDirectories>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  if (setDirectories != nullptr) setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  LoadLibrariesFromSystemOnly();
  try {
    return tidora::RunTidora();
  } catch (const tidora::Failure& failure) {
    tidora::WindowMessageBoxes boxes;
    tidora::ShowError(boxes, tidora::DescribeFailure(failure));
    return 1;
  }
}
