#include "support/Processes.h"

#include <windows.h>

#include <stdexcept>

#include "platform/system/WideText_win32.h"

namespace tidora::testing {

unsigned long ThisProcessId() { return GetCurrentProcessId(); }

HelperProcess::HelperProcess(const std::vector<std::string>& arguments) {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  // The helpers' arguments are paths and numbers: quotes suffice.
  std::wstring commandLine = L"\"" + self + L"\"";
  for (const std::string& argument : arguments) {
    commandLine += L" \"" + WideFromUtf8(argument) + L"\"";
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(self.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &started)) {
    throw std::runtime_error("cannot start a helper process");
  }
  CloseHandle(started.hThread);
  handle_ = reinterpret_cast<intptr_t>(started.hProcess);
}

HelperProcess::~HelperProcess() {
  const HANDLE process = reinterpret_cast<HANDLE>(handle_);
  if (!ended_) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
  }
  CloseHandle(process);
}

void HelperProcess::Wait() {
  WaitForSingleObject(reinterpret_cast<HANDLE>(handle_), INFINITE);
  ended_ = true;
}

}  // namespace tidora::testing
