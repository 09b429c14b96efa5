#pragma once

#include <windows.h>

#include <string>

namespace tidora {

// A library of the system's own, by its full path in System32: Windows 7
// without update KB2533623 refuses LOAD_LIBRARY_SEARCH_SYSTEM32, and a bare
// name would search the exe's folder, where a download may have put a file
// of that name. It stays loaded; null where the system has none.
inline HMODULE LoadSystemLibrary(const wchar_t* name) {
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  return LoadLibraryW((std::wstring(system, length) + L"\\" + name).c_str());
}

// `name` in `module`, typed as its caller declares it; null where the module
// or the function is missing. Through a plain function pointer, as GCC wants
// for a cast between function types.
template <typename Function>
Function LookedUp(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace tidora
