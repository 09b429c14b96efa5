#include "platform/system/FolderWatch.h"

#include <windows.h>
#include <cfgmgr32.h>
#include <process.h>

#include <cstddef>
#include <vector>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/FileHandles_win32.h"
#include "platform/system/SystemLibraries_win32.h"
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

// Windows 8 and later ask every program that holds a handle on a drive
// before the drive is removed safely, and refuse the removal while one stays
// open. Windows 7 and Wine have no such question: there a watch lets go only
// when its folder goes.
struct DriveRemovalFunctions {
  using Register = CONFIGRET(WINAPI*)(PCM_NOTIFY_FILTER, void*, PCM_NOTIFY_CALLBACK,
                                      PHCMNOTIFICATION);
  using Unregister = CONFIGRET(WINAPI*)(HCMNOTIFICATION);
  Register registerNotice = nullptr;
  Unregister unregisterNotice = nullptr;
};

const DriveRemovalFunctions& LookedUpDriveRemoval() {
  static const DriveRemovalFunctions functions = [] {
    const HMODULE module = LoadSystemLibrary(L"cfgmgr32.dll");
    DriveRemovalFunctions found;
    found.registerNotice = LookedUp<DriveRemovalFunctions::Register>(module, "CM_Register_Notification");
    found.unregisterNotice =
        LookedUp<DriveRemovalFunctions::Unregister>(module, "CM_Unregister_Notification");
    if (!found.registerNotice || !found.unregisterNotice) found = {};
    return found;
  }();
  return functions;
}

// A question about a drive's removal asked of this program; the close waits
// for an answer under way.
struct DriveRemovalNoticeTraits {
  using Native = HCMNOTIFICATION;
  static Native Invalid() noexcept { return nullptr; }
  static bool Close(Native notice) noexcept {
    return LookedUpDriveRemoval().unregisterNotice(notice) == CR_SUCCESS;
  }
};
using DriveRemovalNotice = UniqueHandle<DriveRemovalNoticeTraits>;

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
    if (!handle.IsValid() || !arrived.IsValid() || !stop.IsValid() || !asked.IsValid() ||
        !leaving.IsValid()) {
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
    AskToBeToldOfRemoval();
  }

  ~Native() {
    // First: no question about the drive comes after this.
    removal = {};
    SetEvent(stop.Get());
    WaitForSingleObject(thread.Get(), INFINITE);
  }

  void AskToBeToldOfRemoval() {
    const DriveRemovalFunctions& functions = LookedUpDriveRemoval();
    if (!functions.registerNotice) return;
    CM_NOTIFY_FILTER filter{};
    filter.cbSize = sizeof filter;
    filter.FilterType = CM_NOTIFY_FILTER_TYPE_DEVICEHANDLE;
    filter.u.DeviceHandle.hTarget = handle.Get();
    HCMNOTIFICATION registered = nullptr;
    if (functions.registerNotice(&filter, this, DriveAsked, &registered) == CR_SUCCESS) {
      removal = DriveRemovalNotice(registered);
    }
  }

  // On the system's own thread. The drive is to go, or went without asking:
  // the folder's handle is closed before the answer.
  static DWORD CALLBACK DriveAsked(HCMNOTIFICATION, void* context, CM_NOTIFY_ACTION action,
                                   PCM_NOTIFY_EVENT_DATA, DWORD) {
    if (action == CM_NOTIFY_ACTION_DEVICEQUERYREMOVE ||
        action == CM_NOTIFY_ACTION_DEVICEREMOVECOMPLETE) {
      auto& native = *static_cast<Native*>(context);
      SetEvent(native.leaving.Get());
      WaitForSingleObject(native.thread.Get(), INFINITE);
    }
    return ERROR_SUCCESS;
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
    const HANDLE events[] = {arrived.Get(), stop.Get(), leaving.Get()};
    DWORD woken = WAIT_OBJECT_0;
    while (asking && (woken = WaitForMultipleObjects(3, events, FALSE, INFINITE)) == WAIT_OBJECT_0) {
      const FolderNotice told = Take();
      notice(told);
      if (told.gone) break;
    }
    if (asking) {
      CancelIoEx(handle.Get(), &overlapped);
      DWORD ignored = 0;
      GetOverlappedResult(handle.Get(), &overlapped, &ignored, TRUE);
    }
    // Nothing uses the folder's handle after this thread, and a drive waits
    // for it to close.
    handle.Close();
    if (woken == WAIT_OBJECT_0 + 2) {
      FolderNotice told;
      told.gone = told.driveLeaving = true;
      notice(told);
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
  KernelObject leaving{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  const BOOL wholeTree;
  const std::function<void(const FolderNotice&)> notice;
  DWORD firstRefused = 0;
  bool asking = false;  // only on the watch's thread
  KernelObject thread;
  DriveRemovalNotice removal;
};

FolderWatch::FolderWatch(const std::string& folder, bool wholeTree,
                         std::function<void(const FolderNotice&)> notice)
    : native_(std::make_unique<Native>(folder, wholeTree, std::move(notice))) {}

FolderWatch::~FolderWatch() = default;

}  // namespace tidora
