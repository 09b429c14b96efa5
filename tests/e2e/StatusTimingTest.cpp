#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MainWindowLayout.h"
#include "support/GameFolder.h"
#include "support/Processes.h"
#include "support/ProgramDriver.h"

// Paired figures of the status area in a large world, which
// scripts/bench-status builds: a game folder with a big modloader folder,
// given in TIDORA_STATUS_WORLD. Tidora against the floor program
// (bench/FloorTidora.cpp, a window with the same buttons), each figure
// from both in turns: start until the window answers, an activation until
// it answers (with 200 other processes, and with water.dat held by another
// program), a click until its box; and how long after a new water.dat
// below modloader\ the status area names it. Printed as medians with
// quartiles; nothing is judged. Beside them, what Tidora holds: its memory
// once the status area is complete, for each game folder named in
// TIDORA_STATUS_TREES (modloader folders of different sizes), and its
// handles and threads before and after 1,000 activations.

namespace tidora {
namespace {

namespace fs = std::filesystem;
using testing::DrivenProgram;
using testing::DrivenWindow;

std::string Tidora() { return testing::ThisProgramFolder() + "\\..\\..\\tidora.exe"; }
std::string Floor() { return testing::ThisProgramFolder() + "\\tidora_floor.exe"; }

int Rounds() {
  const char* rounds = std::getenv("TIDORA_STATUS_ROUNDS");
  return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 15;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// "12.3 (quartiles 11.0 .. 14.1)"
std::string Spread(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto at = [&](double fraction) {
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) +
                                           0.5)];
  };
  char text[96];
  std::snprintf(text, sizeof text, "%.1f (quartiles %.1f .. %.1f)", at(0.5), at(0.25), at(0.75));
  return text;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Paired {
  explicit Paired(std::string name) : what(std::move(name)) {}

  std::string what;
  std::vector<double> tidora, floor, ratio;

  void Add(double byTidora, double byFloor) {
    tidora.push_back(byTidora);
    floor.push_back(byFloor);
    ratio.push_back(byTidora / std::max(byFloor, 0.01));
  }
  void Print(const char* goal) const {
    std::cout << what << ", " << ratio.size() << " pairs: ms tidora " << Spread(tidora)
              << ", floor " << Spread(floor) << "; median ratio " << Median(ratio) << " (" << goal
              << ")\n";
  }
};

HWND Of(const DrivenWindow& window) { return reinterpret_cast<HWND>(window.Handle()); }

// From the system's activation until the window answers a message.
double ActivationMs(const DrivenWindow& window, const DrivenWindow& before) {
  SetForegroundWindow(Of(before));
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(Of(before), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
  Sleep(20);
  const auto start = Clock::now();
  SetForegroundWindow(Of(window));
  SendMessageTimeoutW(Of(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
  return MsSince(start);
}

// From the start until the first window answers.
double StartMs(const std::string& exe, const std::string& caption,
               const std::string& workingDirectory, const std::string& arguments = {}) {
  const auto start = Clock::now();
  DrivenProgram program(exe, workingDirectory, arguments);
  const auto window = program.WaitForWindow(caption);
  if (!window || !program.Answers()) throw std::runtime_error(exe + " did not answer");
  const double elapsed = MsSince(start);
  window->Close();
  program.WaitForExit();
  return elapsed;
}

double ClickMs(DrivenProgram& program, const DrivenWindow& window) {
  const auto toBox = program.MsUntilMessageBox([&] { window.Click(kSetWaterHeightButton); });
  if (!toBox) throw std::runtime_error("no box after the click");
  program.WaitForMessageBox();
  program.MsUntilAnsweringAfterOk();
  program.Answers();
  Sleep(30);
  return *toBox;
}

// What Tidora holds now, as the system counts it from outside.
struct Held {
  double workingSetMb = 0, peakWorkingSetMb = 0, privateMb = 0;
  long handles = 0, threads = 0;
};

// The system's list of every process's handles, as ntdll gives it:
// GetProcessHandleCount of another process answers 0 under Wine.
struct SystemHandleEntry {
  void* object;
  ULONG_PTR processId;
  ULONG_PTR handle;
  ULONG grantedAccess;
  USHORT creatorBackTraceIndex;
  USHORT objectTypeIndex;
  ULONG attributes;
  ULONG reserved;
};
struct SystemHandles {
  ULONG_PTR count;
  ULONG_PTR reserved;
  SystemHandleEntry entries[1];
};
constexpr ULONG kSystemExtendedHandleInformation = 64;

long HandlesOf(unsigned long processId) {
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (query == nullptr) return 0;
  std::vector<std::byte> buffer(1 << 20);
  ULONG needed = 0;
  LONG status = 0;
  while ((status = query(kSystemExtendedHandleInformation, buffer.data(),
                         static_cast<ULONG>(buffer.size()), &needed)) ==
         static_cast<LONG>(0xC0000004)) {  // STATUS_INFO_LENGTH_MISMATCH
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
  }
  if (status < 0) return 0;
  const auto* list = reinterpret_cast<const SystemHandles*>(buffer.data());
  long handles = 0;
  for (ULONG_PTR n = 0; n < list->count; ++n) {
    if (list->entries[n].processId == processId) ++handles;
  }
  return handles;
}

Held HeldBy(unsigned long processId) {
  Held held;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) throw std::runtime_error("cannot open tidora.exe's process");
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                           sizeof memory)) {
    constexpr double kMb = 1024.0 * 1024.0;
    held.workingSetMb = static_cast<double>(memory.WorkingSetSize) / kMb;
    held.peakWorkingSetMb = static_cast<double>(memory.PeakWorkingSetSize) / kMb;
    // Wine leaves the private bytes of another process at 0; its commit
    // charge stands in then.
    held.privateMb =
        static_cast<double>(memory.PrivateUsage != 0 ? memory.PrivateUsage : memory.PagefileUsage) /
        kMb;
  }
  DWORD handles = 0;
  if (GetProcessHandleCount(process, &handles)) held.handles = static_cast<long>(handles);
  CloseHandle(process);
  if (held.handles == 0) held.handles = HandlesOf(processId);
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) throw std::runtime_error("no thread snapshot");
  THREADENTRY32 thread{};
  thread.dwSize = sizeof thread;
  for (BOOL more = Thread32First(snapshot, &thread); more; more = Thread32Next(snapshot, &thread)) {
    if (thread.th32OwnerProcessID == processId) ++held.threads;
  }
  CloseHandle(snapshot);
  return held;
}

std::string MbText(double mb) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", mb);
  return text;
}

// Until the area has no line still to come and stayed so a while, for the
// thread pool's idle threads to go as well.
void WaitUntilSettled(const DrivenWindow& window) {
  if (!testing::WaitUntil([&] {
        return window.ControlText(kStatusArea).find("wird geprüft") == std::string::npos;
      })) {
    throw std::runtime_error("the status area did not complete");
  }
  Sleep(3000);
}

class StatusTimingTest : public ::testing::Test, protected testing::GameFolderFixture {
 protected:
  static void SetUpTestSuite() { testing::MakeThisProgramDpiAware(); }
  std::string WorkingDirectory() const { return testing::Utf8(scratch.Path()); }
};

TEST_F(StatusTimingTest, StartActivationClickAndNoticeInALargeWorld) {
  const char* world = std::getenv("TIDORA_STATUS_WORLD");
  if (world == nullptr || *world == '\0') GTEST_SKIP() << "scripts/bench-status builds the world";
  const std::string game = world;
  const fs::path gamePath = testing::PathFromUtf8(game);
  const std::string stock = "processed\r\n0 0 0 0 0 0 0   1 0 0 0 0 0 0   0 1 0 0 0 0 0   1 1 "
                            "0 0 0 0 0  1\r\n";
  testing::WriteBytes("path.ini", game + "\r\n");
  testing::WriteBytes("rebuild.dat", stock);
  testing::WriteBytes("rebuild1.dat", stock);
  testing::WriteBytes(gamePath / "data" / "water.dat", stock);
  testing::WriteBytes(gamePath / "data" / "water1.dat", stock);

  std::vector<std::unique_ptr<testing::StandInGame>> others;
  fs::create_directories(scratch.Path() / "others");
  for (int n = 0; n < 200; ++n) {
    others.push_back(std::make_unique<testing::StandInGame>(scratch.Path() / "others", "helper.exe"));
  }
  std::cout << "world " << game << ", 200 other processes\n";

  // Against the click's floor, which shows before it makes its four
  // controls, and against a form with the main window's controls.
  for (const char* floorArguments : {"", "--form"}) {
    Paired start{*floorArguments == '\0' ? "start until the window answers"
                                          : "start until the window answers, against the form"};
    for (int round = 0; round < Rounds(); ++round) {
      const bool tidoraFirst = round % 2 == 0;
      double byTidora = 0, byFloor = 0;
      for (int side = 0; side < 2; ++side) {
        if ((side == 0) == tidoraFirst) {
          byTidora = StartMs(Tidora(), kMainWindow.caption, WorkingDirectory());
        } else {
          byFloor = StartMs(Floor(), "Floor", WorkingDirectory(), floorArguments);
        }
      }
      start.Add(byTidora, byFloor);
    }
    start.Print("goal <= 1.2");
  }

  DrivenProgram tidoraProgram(Tidora(), WorkingDirectory());
  const auto tidora = tidoraProgram.WaitForWindow(kMainWindow.caption);
  ASSERT_TRUE(tidora);
  DrivenProgram floorProgram(Floor(), WorkingDirectory());
  const auto floor = floorProgram.WaitForWindow("Floor");
  ASSERT_TRUE(floor);
  ASSERT_TRUE(testing::WaitUntil([&] {
    return tidora->ControlText(kStatusArea).find("wird geprüft") == std::string::npos;
  }));

  const auto activations = [&](const char* what) {
    Paired paired{what};
    for (int round = 0; round < Rounds() * 2; ++round) {
      const bool tidoraFirst = round % 2 == 0;
      double byTidora = 0, byFloor = 0;
      for (int side = 0; side < 2; ++side) {
        if ((side == 0) == tidoraFirst) {
          byTidora = ActivationMs(*tidora, *floor);
        } else {
          byFloor = ActivationMs(*floor, *tidora);
        }
      }
      paired.Add(byTidora, byFloor);
    }
    paired.Print("goal: tidora within one frame, 16 ms");
  };
  const auto clicks = [&](const char* what) {
    Paired paired{what};
    for (int round = 0; round < Rounds(); ++round) {
      const bool tidoraFirst = round % 2 == 0;
      double byTidora = 0, byFloor = 0;
      for (int side = 0; side < 2; ++side) {
        if ((side == 0) == tidoraFirst) {
          byTidora = ClickMs(tidoraProgram, *tidora);
        } else {
          byFloor = ClickMs(floorProgram, *floor);
        }
      }
      paired.Add(byTidora, byFloor);
    }
    paired.Print("goal <= 1.15");
  };

  activations("activation until the window answers");
  clicks("set click until its box");

  // A new water.dat below modloader\ until the area names it.
  std::vector<double> noticed;
  for (int round = 0; round < Rounds(); ++round) {
    const std::string before = tidora->ControlText(kStatusArea);
    const fs::path mod = gamePath / "modloader" / ("Neu " + std::to_string(round));
    const auto made = Clock::now();
    fs::create_directories(mod);
    testing::WriteBytes(mod / "water.dat", stock);
    ASSERT_TRUE(testing::WaitUntil([&] {
      const std::string now = tidora->ControlText(kStatusArea);
      return now != before && now.find("wird geprüft") == std::string::npos;
    })) << tidora->ControlText(kStatusArea);
    noticed.push_back(MsSince(made));
    // Tidora's search may still have it open, which Wine's removal refuses.
    ASSERT_TRUE(testing::WaitUntil([&] {
      std::error_code listed;
      fs::remove_all(mod, listed);
      return !listed;
    }));
    ASSERT_TRUE(testing::WaitUntil([&] { return tidora->ControlText(kStatusArea) == before; }));
  }
  std::cout << "a new water.dat below modloader\\ until the area names it, " << noticed.size()
            << " times: ms " << Spread(noticed) << " (goal <= 1000)\n";

  {
    // Held as a program that opened it to write would, sharing nothing.
    const HANDLE held =
        CreateFileW((gamePath / "data" / "water.dat").wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                    0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    activations("activation with water.dat held");
    CloseHandle(held);
  }

  others.clear();
  const fs::path sameName = scratch.Path() / "anderswo" / gamePath.filename();
  fs::create_directories(sameName);
  for (int n = 0; n < 200; ++n) {
    others.push_back(std::make_unique<testing::StandInGame>(sameName, "gta_sa.exe"));
  }
  std::cout << "200 gta_sa.exe from a folder with the game folder's last name\n";
  activations("activation until the window answers");
  clicks("set click until its box");

  tidora->Close();
  floor->Close();
  EXPECT_TRUE(tidoraProgram.WaitForExit());
  EXPECT_TRUE(floorProgram.WaitForExit());
}

// For each game folder in TIDORA_STATUS_TREES, "Z:\\a;Z:\\b", Tidora's
// memory once its status area is complete; then its handles and threads
// before and after 1,000 activations against the floor.
TEST_F(StatusTimingTest, MemoryByTreeSizeAndWhatActivationsLeave) {
  const char* trees = std::getenv("TIDORA_STATUS_TREES");
  if (trees == nullptr || *trees == '\0') GTEST_SKIP() << "scripts/bench-status builds the trees";
  std::vector<std::string> games;
  for (std::string rest = trees; !rest.empty();) {
    const std::size_t end = rest.find(';');
    games.push_back(rest.substr(0, end));
    rest = end == std::string::npos ? "" : rest.substr(end + 1);
  }
  const std::string stock = "processed\r\n";
  for (std::size_t n = 0; n < games.size(); ++n) {
    const fs::path working = scratch.Path() / ("tree " + std::to_string(n));
    fs::create_directories(working);
    testing::WriteBytes(working / "path.ini", games[n] + "\r\n");
    testing::WriteBytes(working / "rebuild.dat", stock);
    testing::WriteBytes(working / "rebuild1.dat", stock);
    DrivenProgram program(Tidora(), testing::Utf8(working));
    const auto window = program.WaitForWindow(kMainWindow.caption);
    ASSERT_TRUE(window);
    WaitUntilSettled(*window);
    const Held held = HeldBy(program.ProcessId());
    std::size_t entries = 0;
    for (auto it = fs::recursive_directory_iterator(testing::PathFromUtf8(games[n]) / "modloader");
         it != fs::recursive_directory_iterator(); ++it) {
      ++entries;
    }
    std::cout << "memory with " << entries << " entries below modloader\\, status complete: "
              << "working set " << MbText(held.workingSetMb) << " (peak "
              << MbText(held.peakWorkingSetMb) << "), private " << MbText(held.privateMb)
              << "\n";
    window->Close();
    EXPECT_TRUE(program.WaitForExit());
  }

  testing::WriteBytes("path.ini", games.back() + "\r\n");
  DrivenProgram tidoraProgram(Tidora(), WorkingDirectory());
  const auto tidora = tidoraProgram.WaitForWindow(kMainWindow.caption);
  ASSERT_TRUE(tidora);
  DrivenProgram floorProgram(Floor(), WorkingDirectory());
  const auto floor = floorProgram.WaitForWindow("Floor");
  ASSERT_TRUE(floor);
  WaitUntilSettled(*tidora);
  const Held before = HeldBy(tidoraProgram.ProcessId());
  constexpr int kActivations = 1000;
  for (int n = 0; n < kActivations; ++n) ActivationMs(*tidora, *floor);
  WaitUntilSettled(*tidora);
  const Held after = HeldBy(tidoraProgram.ProcessId());
  std::cout << kActivations << " activations: handles " << before.handles << " before, "
            << after.handles << " after; threads " << before.threads << " before, "
            << after.threads << " after; private " << MbText(before.privateMb) << " before, "
            << MbText(after.privateMb) << " after\n";
  tidora->Close();
  floor->Close();
  EXPECT_TRUE(tidoraProgram.WaitForExit());
  EXPECT_TRUE(floorProgram.WaitForExit());
}

}  // namespace
}  // namespace tidora
