#include "platform/system/HeldFiles.h"

#include <windows.h>
#include <restartmanager.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/system/FileHandles_win32.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/SystemLibraries_win32.h"
#include "platform/system/UniqueHandle_win32.h"
#include "platform/system/WideText_win32.h"

namespace tidora {

namespace {

// The Restart Manager's functions, looked up at the first call: the
// library is loaded only when a held file is to be named, never at start.
struct RestartManager {
  decltype(&::RmStartSession) startSession = nullptr;
  decltype(&::RmRegisterResources) registerResources = nullptr;
  decltype(&::RmGetList) getList = nullptr;
  decltype(&::RmEndSession) endSession = nullptr;

  bool Found() const { return startSession && registerResources && getList && endSession; }
};

const RestartManager& LookedUpRestartManager() {
  static const RestartManager functions = [] {
    RestartManager found;
    if (const HMODULE module = LoadSystemLibrary(L"rstrtmgr.dll")) {
      found.startSession = LookedUp<decltype(found.startSession)>(module, "RmStartSession");
      found.registerResources =
          LookedUp<decltype(found.registerResources)>(module, "RmRegisterResources");
      found.getList = LookedUp<decltype(found.getList)>(module, "RmGetList");
      found.endSession = LookedUp<decltype(found.endSession)>(module, "RmEndSession");
    }
    return found;
  }();
  return functions;
}

// A Restart Manager session, ended when this goes.
class Session {
 public:
  explicit Session(const RestartManager& functions) : functions_(functions) {
    wchar_t key[CCH_RM_SESSION_KEY + 1] = {};
    started_ = functions_.startSession(&handle_, 0, key) == ERROR_SUCCESS;
  }
  ~Session() {
    if (started_) functions_.endSession(handle_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool Started() const { return started_; }
  DWORD Handle() const { return handle_; }

 private:
  const RestartManager& functions_;
  DWORD handle_ = 0;
  bool started_ = false;
};

// What the session knows of the processes that have its files open;
// nothing when it will not say. The list may grow between two calls.
std::vector<RM_PROCESS_INFO> AffectedProcesses(const RestartManager& functions, DWORD session) {
  std::vector<RM_PROCESS_INFO> processes;
  for (int attempt = 0; attempt < 4; ++attempt) {
    UINT needed = 0;
    auto count = static_cast<UINT>(processes.size());
    DWORD reasons = 0;
    RM_PROCESS_INFO* into = processes.empty() ? nullptr : processes.data();
    const DWORD result = functions.getList(session, &needed, &count, into, &reasons);
    if (result == ERROR_SUCCESS) {
      processes.resize(count);
      return processes;
    }
    if (result != ERROR_MORE_DATA) return {};
    processes.resize(needed);
  }
  return {};
}

// The name of the program file of `process`, when the process running
// under its number is still the one that was listed; empty otherwise.
std::string ProgramFileNameOf(const RM_UNIQUE_PROCESS& process) {
  const KernelObject opened(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.dwProcessId));
  if (!opened.IsValid()) return {};
  FILETIME created{}, ended{}, kernel{}, user{};
  if (!GetProcessTimes(opened.Get(), &created, &ended, &kernel, &user) ||
      created.dwLowDateTime != process.ProcessStartTime.dwLowDateTime ||
      created.dwHighDateTime != process.ProcessStartTime.dwHighDateTime) {
    return {};
  }
  std::wstring path(32768, L'\0');
  auto length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(opened.Get(), 0, path.data(), &length)) return {};
  path.resize(length);
  return Utf8FromWide(path.substr(path.find_last_of(L'\\') + 1));
}

}  // namespace

std::optional<LockCode> WhatRefusesDeletion(const std::string& path) {
  if (!OpenItselfForDeletion(path).IsValid()) {
    return LockCodeOf(static_cast<long>(GetLastError()));
  }
  return std::nullopt;
}

std::vector<HoldingProgram> ProgramsHolding(const std::string& path) {
  const RestartManager& functions = LookedUpRestartManager();
  if (!functions.Found()) return {};
  const Session session(functions);
  if (!session.Started()) return {};
  const std::wstring wide = WidePath(path);
  LPCWSTR files[] = {wide.c_str()};
  if (functions.registerResources(session.Handle(), 1, files, 0, nullptr, 0, nullptr) !=
      ERROR_SUCCESS) {
    return {};
  }
  std::vector<HoldingProgram> programs;
  for (const RM_PROCESS_INFO& process : AffectedProcesses(functions, session.Handle())) {
    const std::wstring_view name(process.strAppName, CCH_RM_MAX_APP_NAME + 1);
    programs.push_back(
        {Utf8FromWide(name.substr(0, name.find(L'\0'))), ProgramFileNameOf(process.Process)});
  }
  return programs;
}

}  // namespace tidora
