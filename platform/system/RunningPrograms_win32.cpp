#include "platform/system/RunningPrograms.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Failure.h"
#include "platform/system/SystemLibraries_win32.h"
#include "platform/system/UniqueHandle_win32.h"
#include "platform/system/WideText_win32.h"

namespace tidora {

namespace {

// Enough for any path Windows knows.
constexpr DWORD kLongestPath = 32768;

// The program file of `process`; empty when the system will not name it.
// Most paths fit the first buffer, which costs nothing to clear.
std::string ProgramFileOf(HANDLE process) {
  wchar_t first[MAX_PATH + 1];
  DWORD length = MAX_PATH + 1;
  if (QueryFullProcessImageNameW(process, 0, first, &length)) {
    return Utf8FromWide(std::wstring_view(first, length));
  }
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
  std::wstring path(kLongestPath, L'\0');
  length = kLongestPath;
  if (!QueryFullProcessImageNameW(process, 0, path.data(), &length)) return {};
  path.resize(length);
  return Utf8FromWide(path);
}

}  // namespace

// The system's list of processes, asked once with room for all of them:
// under Wine a snapshot asked it again at each doubling of its buffer from
// 4 KiB, and mapped its section anew for every process it handed out.
std::vector<RunningProcess> RunningProcesses() {
  using QuerySystem = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
  static const auto query =
      LookedUp<QuerySystem>(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation");
  constexpr int kSystemProcessInformation = 5;
  constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
  if (query == nullptr) throw SystemFailure(Operation::kOpen, "", ERROR_PROC_NOT_FOUND);
  // 512 KiB at first: room for some hundred processes with their threads.
  std::vector<std::uint64_t> buffer(64 * 1024);
  for (;;) {
    const auto size = static_cast<ULONG>(buffer.size() * sizeof(std::uint64_t));
    ULONG needed = 0;
    const LONG status = query(kSystemProcessInformation, buffer.data(), size, &needed);
    if (status == kInfoLengthMismatch && buffer.size() < 0x1000000) {
      buffer.resize(
          std::max<std::size_t>(buffer.size() * 2, needed / sizeof(std::uint64_t) + 1024));
      continue;
    }
    if (status < 0) throw SystemFailure(Operation::kOpen, "", ERROR_GEN_FAILURE);
    break;
  }
  std::vector<RunningProcess> processes;
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
  for (std::size_t offset = 0;;) {
    const auto& process = *reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(bytes + offset);
    processes.push_back(
        {static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(process.UniqueProcessId)),
         Utf8FromWide(std::wstring_view(process.ImageName.Buffer,
                                        process.ImageName.Length / sizeof(wchar_t))),
         static_cast<std::uint64_t>(process.CreateTime.QuadPart)});
    if (process.NextEntryOffset == 0) break;
    offset += process.NextEntryOffset;
  }
  return processes;
}

std::string ProgramFileOfProcess(std::uint32_t id) {
  // Enough to ask a process its program file, even one with more rights.
  const KernelObject process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  return process.IsValid() ? ProgramFileOf(process.Get()) : std::string();
}

std::string ThisProgramFile() { return ProgramFileOf(GetCurrentProcess()); }

std::vector<std::string> CommandLineOfProcess(std::uint32_t) {
  return {};
}

}  // namespace tidora
