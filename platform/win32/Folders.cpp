#include <windows.h>

#include <memory>

#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/win32/WideText.h"

namespace tidora {

std::vector<std::string> ListSubfolders(const std::string& folder) {
  std::string pattern = folder;
  if (!pattern.ends_with('\\')) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileExW(WidePath(pattern).c_str(), FindExInfoBasic, &found,
                                         FindExSearchLimitToDirectories, nullptr,
                                         FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return {};
    throw LastSystemFailure("geöffnet", folder);
  }
  const std::unique_ptr<void, decltype(&FindClose)> closer(search, &FindClose);
  std::vector<std::string> names;
  do {
    const std::wstring_view name = found.cFileName;
    const DWORD unlisted = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & unlisted) &&
        name != L"." && name != L"..") {
      names.push_back(Utf8FromWide(name));
    }
  } while (FindNextFileW(search, &found));
  const DWORD ended = GetLastError();
  if (ended != ERROR_NO_MORE_FILES) throw SystemFailure("gelesen", folder, static_cast<long>(ended));
  return names;
}

std::string WorkingDirectory() {
  const DWORD length = GetCurrentDirectoryW(0, nullptr);
  std::wstring path(length, L'\0');
  path.resize(GetCurrentDirectoryW(length, path.data()));
  if (path.empty()) throw LastSystemFailure("gefunden", ".");
  return Utf8FromWide(path);
}

}  // namespace tidora
