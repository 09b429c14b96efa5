#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/RunningPrograms.h"

namespace tidora {

// The program files that earlier looks were told, by process. A process's
// program file never changes, and its id with its start names it for as
// long as the system runs: a later look opens only the processes that
// started since. The looks beside the window and a click's share one, and
// may run at once.
class KnownProgramFiles {
 public:
  // The program file of each of `processes` that a look was told; empty
  // where none was, or where the list gives no start.
  std::vector<std::string> Recall(const std::vector<RunningProcess>& processes) const;
  // `files[n]` is the program file of `processes[n]`, empty where the
  // system named none; what these do not name is forgotten.
  void Remember(const std::vector<RunningProcess>& processes,
                const std::vector<std::string>& files);

 private:
  struct Known {
    std::uint32_t id;
    std::uint64_t started;
    std::string file;
  };
  std::vector<Known> Copy() const;
  // Held for a copy or a move only, so a spin is all the lock it needs
  // (HeldSpin).
  mutable std::atomic_flag busy_;
  std::vector<Known> files_;
};

// True for a program's name that can be the game's: gta_sa.exe or
// gta-sa.exe in any case, or the short name Windows gives either
// ("GTA_SA~1.EXE").
bool MayBeTheGamesProgram(std::string_view name);

// The names of the game's programs (MayBeTheGamesProgram) running now
// whose program file lies directly in `gameFolder`, sorted: the game, as
// far as anyone can tell from outside it. Only those processes are opened.
// Tidora's own program file does not count, wherever it lies. Empty also
// when the system gives no list.
// Under Wine or Proton the game runs as Wine's loader ("wine64-preloader"),
// and the program it runs is the one its command line names: those count
// too. With `known`, a process an earlier look opened is not opened again.
std::vector<std::string> ProgramsRunningFrom(const std::string& gameFolder,
                                             KnownProgramFiles* known = nullptr);

// The game's program that a command line names, as a path of this system:
// the first argument whose last name is one of the game program's, a
// Windows path on Wine's drive Z: (the POSIX root) or a POSIX path, with
// backslashes; nothing for any other command line.
std::optional<std::string> GameProgramOnCommandLine(const std::vector<std::string>& arguments);

}  // namespace tidora
