#include "gamefolder/RunningGame.h"

#include <algorithm>
#include <cstdint>

#include "gamefolder/InstalledGame.h"
#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "platform/system/HeldSpin.h"
#include "platform/system/RunningPrograms.h"
#include "platform/system/WindowsPaths.h"
#include "platform/system/WorkBeside.h"

namespace tidora {

namespace {

// "C:\Spiele\GTA\" names the same folder as "C:\Spiele\GTA"; a root keeps
// its backslash.
std::string WithoutClosingSeparator(std::string folder) {
  while (folder.size() > 1 && (folder.ends_with('\\') || folder.ends_with('/')) &&
         folder.size() > RootLength(folder)) {
    folder.pop_back();
  }
  return folder;
}

std::string LastName(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The same folder by its text, or under another spelling of the way to it
// (a link, a short name, another case): the system is asked only when the
// last names match, so that not every process costs a look at its folder.
bool IsTheFolder(const std::string& folder, const std::string& gameFolder) {
  if (SamePathText(folder, gameFolder)) return true;
  return SamePathText(LastName(folder), LastName(gameFolder)) && IsSameFile(folder, gameFolder);
}

// Wine's loader, under Proton too: wine, wine64, wine-preloader,
// wine64-preloader.
bool IsWineLoaderName(std::string_view name) { return name.starts_with("wine"); }

// The program files of `processes`, those not `known` asked on a few
// threads at once: under Wine each answer waits for Wine's server, and 200
// processes of the game's name took 25 ms one after the other.
std::vector<std::string> ProgramFilesOf(const std::vector<RunningProcess>& processes,
                                        KnownProgramFiles* known) {
  constexpr std::size_t kWays = 4;
  constexpr std::size_t kFewestBeside = 16;
  std::vector<std::string> files =
      known ? known->Recall(processes) : std::vector<std::string>(processes.size());
  std::vector<std::size_t> unknown;
  for (std::size_t n = 0; n < files.size(); ++n) {
    if (files[n].empty()) unknown.push_back(n);
  }
  WorkInParts(unknown.size(), unknown.size() < kFewestBeside ? 1 : kWays,
              [&](std::size_t, std::size_t begin, std::size_t end) {
                for (std::size_t n = begin; n < end; ++n) {
                  files[unknown[n]] = ProgramFileOfProcess(processes[unknown[n]].id);
                }
              });
  if (known) known->Remember(processes, files);
  return files;
}

}  // namespace

// A look asks of a few processes, or a few hundred at most: a search
// through each is quick enough.
std::vector<std::string> KnownProgramFiles::Recall(
    const std::vector<RunningProcess>& processes) const {
  std::vector<std::string> files(processes.size());
  const std::vector<Known> all = Copy();
  for (std::size_t n = 0; n < processes.size(); ++n) {
    const RunningProcess& process = processes[n];
    if (process.started == 0) continue;
    const auto known = std::find_if(all.begin(), all.end(), [&](const Known& entry) {
      return entry.id == process.id && entry.started == process.started;
    });
    if (known != all.end()) files[n] = known->file;
  }
  return files;
}

void KnownProgramFiles::Remember(const std::vector<RunningProcess>& processes,
                                 const std::vector<std::string>& files) {
  std::vector<Known> now;
  for (std::size_t n = 0; n < processes.size() && n < files.size(); ++n) {
    if (processes[n].started != 0 && !files[n].empty()) {
      now.push_back({processes[n].id, processes[n].started, files[n]});
    }
  }
  const HeldSpin held(busy_);
  files_.swap(now);
}

std::vector<KnownProgramFiles::Known> KnownProgramFiles::Copy() const {
  const HeldSpin held(busy_);
  return files_;
}

bool MayBeTheGamesProgram(std::string_view name) {
  if (IsGameProgramName(name)) return true;
  // Windows' short name of either, "GTA_SA~1.EXE", which a process started
  // through it has as its name.
  const std::size_t tilde = name.find('~');
  if (tilde != 6 || name.size() < 12 || !SamePathText(name.substr(name.size() - 4), ".exe")) {
    return false;
  }
  const std::string_view number = name.substr(7, name.size() - 11);
  if (number.find_first_not_of("0123456789") != std::string_view::npos) return false;
  return SamePathText(name.substr(0, 6), "gta_sa") || SamePathText(name.substr(0, 6), "gta-sa");
}

std::optional<std::string> GameProgramOnCommandLine(const std::vector<std::string>& arguments) {
  for (std::string argument : arguments) {
    std::replace(argument.begin(), argument.end(), '/', '\\');
    if (!IsGameProgramName(LastName(argument))) continue;
    if (argument.size() > 3 && (argument[0] == 'Z' || argument[0] == 'z') &&
        argument.compare(1, 2, ":\\") == 0) {
      return argument.substr(2);
    }
    if (argument.starts_with('\\') && !argument.starts_with("\\\\")) return argument;
  }
  return std::nullopt;
}

std::vector<std::string> ProgramsRunningFrom(const std::string& gameFolder,
                                             KnownProgramFiles* known) {
  std::vector<std::string> programs;
  try {
    const std::string folder = WithoutClosingSeparator(gameFolder);
    const std::string self = ThisProgramFile();
    // Each folder is compared once, however many programs run from it.
    std::vector<std::pair<std::string, bool>> folders;
    const auto isTheFolder = [&](const std::string& programFolder) {
      for (const auto& [known, verdict] : folders) {
        if (known == programFolder) return verdict;
      }
      return folders.emplace_back(programFolder, IsTheFolder(programFolder, folder)).second;
    };
    const auto all = RunningProcesses();
    // Only a process that may be the game, or Wine's loader, is opened.
    std::vector<RunningProcess> mayBeTheGame;
    for (const RunningProcess& process : all) {
      if (MayBeTheGamesProgram(process.name)) mayBeTheGame.push_back(process);
    }
    const std::vector<std::string> files = ProgramFilesOf(mayBeTheGame, known);
    std::size_t next = 0;
    for (const RunningProcess& process : all) {
      std::string program;
      if (MayBeTheGamesProgram(process.name)) {
        program = files[next++];
      } else if (!IsWineLoaderName(process.name)) {
        continue;
      }
      // Under Wine or Proton the game runs as Wine's loader, and the program
      // it runs is the one its command line names.
      if (program.empty() || IsWineLoaderName(LastName(program))) {
        program = GameProgramOnCommandLine(CommandLineOfProcess(process.id)).value_or("");
      }
      if (program.empty() || SamePathText(program, self)) continue;
      const auto [programFolder, name] = FolderAndName(program);
      if (isTheFolder(programFolder)) programs.push_back(name);
    }
  } catch (const Failure&) {
    return {};
  }
  std::sort(programs.begin(), programs.end());
  programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
  return programs;
}

}  // namespace tidora
