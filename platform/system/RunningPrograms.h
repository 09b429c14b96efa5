#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tidora {

// A process running now, with the name of its program file alone
// ("gta_sa.exe"), as the system lists it without opening the process, and
// when it started where the list says (0 where not), in the system's own
// count: with its id that names one process for as long as the system runs.
struct RunningProcess {
  std::uint32_t id;
  std::string name;
  std::uint64_t started = 0;
};

// The processes running now, in no particular order; a Failure only when
// the system gives no list at all.
std::vector<RunningProcess> RunningProcesses();

// The program file of the process `id`, as a path with backslashes; empty
// when it has ended, the system will not let this process ask, or it does
// not name it.
std::string ProgramFileOfProcess(std::uint32_t id);

// This process's own program file, in the same form.
std::string ThisProgramFile();

// The arguments of the process `id`, in order, where the system keeps
// them apart from its program file: on POSIX, where a Windows program under
// Wine or Proton runs as Wine's loader and only its arguments name it.
// Empty on Windows, whose program files name every program, and when the
// process has ended.
std::vector<std::string> CommandLineOfProcess(std::uint32_t id);

}  // namespace tidora
