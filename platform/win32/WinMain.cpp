#include <windows.h>

#include "app/StartUp.h"
#include "platform/win32/SystemFunctions.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // A downloaded exe sits beside whatever else was downloaded: DLLs are
  // taken from System32 only.
  if (const auto setDirectories = tidora::Functions().setDefaultDllDirectories) {
    setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
  return tidora::RunTidora();
}
