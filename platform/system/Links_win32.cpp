#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Failure.h"
#include "platform/system/FileHandles_win32.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/NativeLinks.h"
#include "platform/system/SystemLibraries_win32.h"
#include "platform/system/WideText_win32.h"

namespace tidora {

namespace {

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool IsNothingThere(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The system's own name of what `handle` has open, with the device of its
// volume ("\Device\HarddiskVolume2\…", Wine "\??\C:\…"): the name after
// every link on the way, unique among volumes. GetFinalPathNameByHandleW
// would do, but Wine gives none past MAX_PATH, whatever the buffer.
std::optional<std::string> ObjectNameOf(HANDLE handle) {
  using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
  static const auto query = LookedUp<QueryObject>(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject");
  constexpr int kObjectNameInformation = 1;
  constexpr LONG kBufferOverflow = static_cast<LONG>(0x80000005);
  constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
  constexpr LONG kBufferTooSmall = static_cast<LONG>(0xC0000023);
  if (query == nullptr) return std::nullopt;
  // 4 KiB at first, at most 64 KiB: room for the longest name there is.
  std::vector<std::uint64_t> buffer(512);
  for (;;) {
    const auto size = static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t));
    ULONG needed = 0;
    const LONG status = query(handle, kObjectNameInformation, buffer.data(), size, &needed);
    if (status == kBufferOverflow || status == kInfoLengthMismatch || status == kBufferTooSmall) {
      if (buffer.size() > 0x2000) return std::nullopt;
      buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed / sizeof(std::uint64_t) + 1));
      continue;
    }
    if (status < 0) return std::nullopt;
    const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    return Utf8FromWide(std::wstring_view(name->Buffer, name->Length / sizeof(wchar_t)));
  }
}

std::string ObjectNameOrFailure(HANDLE handle, Operation operation, const std::string& path) {
  const auto name = ObjectNameOf(handle);
  if (!name) throw SystemFailure(operation, path, ERROR_INVALID_HANDLE);
  return *name;
}

}  // namespace

std::optional<bool> IsReparsePointAt(const std::string& path) {
  // Looks at the entry itself: the system follows no link for its marks.
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (IsNothingThere(GetLastError())) return std::nullopt;
    throw LastSystemFailure(Operation::kLookUp, path);
  }
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::optional<std::string> FinalDevicePath(const std::string& path) {
  const FileHandle opened = OpenForAttributes(path);
  if (!opened.IsValid()) {
    if (IsNothingThere(GetLastError())) return std::nullopt;
    throw LastSystemFailure(Operation::kLookUp, path);
  }
  return ObjectNameOrFailure(opened.Get(), Operation::kLookUp, path);
}

bool NamesIgnoreCase() { return true; }

long InvalidNameCode() { return ERROR_INVALID_NAME; }

FileToRead::FileToRead(const std::string& path, WithoutFollowingALink)
    : handle_(reinterpret_cast<intptr_t>(FileOnDisk(OpenItselfForReading(path), path).Release())),
      path_(path) {}

OpenedFile FileToRead::Opened() const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(Handle(handle_), &info)) {
    throw LastSystemFailure(Operation::kOpen, path_);
  }
  return {ObjectNameOrFailure(Handle(handle_), Operation::kOpen, path_),
          (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0, info.nNumberOfLinks};
}

std::string NewFile::FinalDrivePath() const {
  return ObjectNameOrFailure(Handle(handle_), Operation::kWrite, target_);
}

}  // namespace tidora
