#include <windows.h>

#include "platform/ui/ProgramEntry.h"
#include "platform/win32/system/WideText_win32.h"
#include "platform/win32/ui/SystemFunctions_win32.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
  // A downloaded exe sits beside whatever else was downloaded: DLLs are
  // taken from System32 only.
  if (const auto setDirectories = tidora::LookedUpSystemFunctions().setDefaultDllDirectories) {
    setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  return tidora::RunProgram(tidora::Utf8FromWide(arguments != nullptr ? arguments : L""));
}
