#include "platform/system/FolderWatch.h"

#include <windows.h>
#include <process.h>

#include <cstddef>
#include <vector>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/FileHandles_win32.h"
#include "platform/system/UniqueHandle_win32.h"
#include "platform/system/WideText_win32.h"

namespace tidora {

namespace {

constexpr DWORD kWatchedChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                  FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_LAST_WRITE;
// The most a notice over the network may hold.
constexpr DWORD kNoticeBytes = 64 * 1024;

std::vector<FolderChange> ChangesIn(const std::byte* notices) {
  std::vector<FolderChange> changes;
  for (;;) {
    const auto& notice = *reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(notices);
    const std::wstring name(notice.FileName, notice.FileNameLength / sizeof(wchar_t));
    changes.push_back({notice.Action == FILE_ACTION_MODIFIED ? EntryChange::kModified
                                                              : EntryChange::kNamed,
                       Utf8FromWide(name)});
    if (notice.NextEntryOffset == 0) return changes;
    notices += notice.NextEntryOffset;
  }
}

bool IsFolderAt(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// The notices come on the watch's own thread, which makes every request: a
// request ends with the thread that made it, and the pool's threads, which
// made them before, end after a few idle seconds, with the watch.
struct FolderWatch::Native {
  Native(const std::string& folder, bool wholeTree, std::function<void(const FolderNotice&)> notice)
      : buffer(kNoticeBytes),
        path(WidePath(folder)),
        handle(OpenFolderToWatch(folder)),
        arrived(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        wholeTree(wholeTree),
        notice(std::move(notice)) {
    if (!handle.IsValid() || !arrived.IsValid() || !stop.IsValid() || !asked.IsValid()) {
      throw LastSystemFailure(Operation::kOpen, folder);
    }
    thread = KernelObject(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, Run, this, 0, nullptr)));
    if (!thread.IsValid()) throw SystemFailure(Operation::kOpen, folder, ERROR_NOT_ENOUGH_MEMORY);
    // The first request before the constructor returns: nothing after it is missed.
    WaitForSingleObject(asked.Get(), INFINITE);
    if (firstRefused != 0) {
      WaitForSingleObject(thread.Get(), INFINITE);
      throw SystemFailure(Operation::kOpen, folder, static_cast<long>(firstRefused));
    }
  }

  ~Native() {
    SetEvent(stop.Get());
    WaitForSingleObject(thread.Get(), INFINITE);
  }

  bool Ask() {
    overlapped = OVERLAPPED{};
    overlapped.hEvent = arrived.Get();
    ResetEvent(arrived.Get());
    asking = ReadDirectoryChangesW(handle.Get(), buffer.data(), kNoticeBytes, wholeTree,
                                   kWatchedChanges, nullptr, &overlapped, nullptr) != 0;
    return asking;
  }

  static unsigned __stdcall Run(void* context) {
    static_cast<Native*>(context)->Watch();
    return 0;
  }

  void Watch() {
    if (!Ask()) firstRefused = GetLastError();
    SetEvent(asked.Get());
    const HANDLE events[] = {arrived.Get(), stop.Get()};
    while (asking && WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0) {
      const FolderNotice told = Take();
      notice(told);
      if (told.gone) break;
    }
    if (asking) {
      CancelIoEx(handle.Get(), &overlapped);
      DWORD ignored = 0;
      GetOverlappedResult(handle.Get(), &overlapped, &ignored, TRUE);
    }
  }

  FolderNotice Take() {
    DWORD bytes = 0;
    FolderNotice told;
    asking = false;
    if (!GetOverlappedResult(handle.Get(), &overlapped, &bytes, FALSE)) {
      // A notice that did not fit: the rest is one "anything".
      told.overflowed = GetLastError() == ERROR_NOTIFY_ENUM_DIR;
      told.gone = !told.overflowed;
    } else if (bytes == 0) {
      told.overflowed = true;
    } else {
      told.changes = ChangesIn(buffer.data());
    }
    // Some systems keep telling of a folder removed or moved away, or tell
    // nothing of it going: its path says.
    told.gone = told.gone || !IsFolderAt(path);
    // The next request before this notice is handed on.
    if (!told.gone && !Ask()) told.gone = true;
    return told;
  }

  // DWORD-aligned, as the system writes its notices; it and the request
  // outlive the handle, whose closing ends a request still open.
  std::vector<std::byte> buffer;
  OVERLAPPED overlapped{};
  const std::wstring path;
  FileHandle handle;
  KernelObject arrived;
  KernelObject stop;
  KernelObject asked{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  const BOOL wholeTree;
  const std::function<void(const FolderNotice&)> notice;
  DWORD firstRefused = 0;
  bool asking = false;  // only on the watch's thread
  KernelObject thread;
};

FolderWatch::FolderWatch(const std::string& folder, bool wholeTree,
                         std::function<void(const FolderNotice&)> notice)
    : native_(std::make_unique<Native>(folder, wholeTree, std::move(notice))) {}

FolderWatch::~FolderWatch() = default;

}  // namespace tidora
