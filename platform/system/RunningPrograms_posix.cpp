#include "platform/system/RunningPrograms.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>

#include "platform/system/Failure.h"
#include "platform/system/WorkBeside.h"

namespace tidora {

namespace {

constexpr const char* kProcesses = "/proc";

// A player's desktop runs hundreds of processes, and each name is a file of
// its own to open: their names are read in parts of this many processes or
// more, each part beside the others, in at most this many parts.
constexpr std::size_t kLeastProcessesOfAPart = 64;
constexpr std::size_t kMostParts = 4;

// The program file that the link `link` names, with backslashes, as the
// program writes every path; nothing when it cannot be read.
std::string ProgramFileOf(const std::string& link) {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return {};
  path.resize(static_cast<std::size_t>(length));
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool IsProcessNumber(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// The kernel's own threads, most of the processes of a system, have no
// program file to ask for: the children of kthreadd, process 2 where it
// has none either (inside a container process 2 is an ordinary one).
// Sorted; empty when they cannot be told, and then every process is asked.
std::vector<long> KernelThreads() {
  const std::string kthreadd = std::string(kProcesses) + "/2";
  char ignored = 0;
  if (::readlink((kthreadd + "/exe").c_str(), &ignored, 1) >= 0 || errno != ENOENT) return {};
  std::vector<long> threads = {2};
  std::ifstream children(kthreadd + "/task/2/children");
  for (long number = 0; children >> number;) threads.push_back(number);
  std::sort(threads.begin(), threads.end());
  return threads;
}

// The arguments one after the other, each ended by a NUL; none when the
// process has gone.
std::vector<std::string> CommandLineOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<std::string> arguments;
  for (std::string argument; std::getline(file, argument, '\0');) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

// The kernel's name of the program of the process `number`, cut at 15
// bytes; empty when it has ended.
std::string NameOfProcess(long number) {
  std::string name;
  std::ifstream comm(std::string(kProcesses) + "/" + std::to_string(number) + "/comm");
  if (!std::getline(comm, name)) return {};
  return name;
}

// The processes `numbers[begin, end)` that still run, with their names.
std::vector<RunningProcess> NamedProcesses(const std::vector<long>& numbers, std::size_t begin,
                                           std::size_t end) {
  std::vector<RunningProcess> named;
  for (std::size_t i = begin; i < end; ++i) {
    std::string name = NameOfProcess(numbers[i]);
    if (!name.empty()) named.push_back({static_cast<std::uint32_t>(numbers[i]), std::move(name)});
  }
  return named;
}

}  // namespace

std::vector<RunningProcess> RunningProcesses() {
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(kProcesses), ::closedir);
  if (!listing) throw LastSystemFailure(Operation::kOpen, kProcesses);
  const std::vector<long> kernelThreads = KernelThreads();
  std::vector<long> numbers;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (!IsProcessNumber(entry->d_name)) continue;
    const long number = std::atol(entry->d_name);
    if (!std::binary_search(kernelThreads.begin(), kernelThreads.end(), number)) {
      numbers.push_back(number);
    }
  }
  const std::size_t parts =
      std::clamp<std::size_t>(numbers.size() / kLeastProcessesOfAPart, 1, kMostParts);
  std::vector<std::vector<RunningProcess>> named(parts);
  WorkInParts(numbers.size(), parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
    named[part] = NamedProcesses(numbers, begin, end);
  });
  std::vector<RunningProcess> running;
  for (std::vector<RunningProcess>& part : named) {
    std::move(part.begin(), part.end(), std::back_inserter(running));
  }
  return running;
}

std::string ProgramFileOfProcess(std::uint32_t id) {
  return ProgramFileOf(std::string(kProcesses) + "/" + std::to_string(id) + "/exe");
}

std::vector<std::string> CommandLineOfProcess(std::uint32_t id) {
  return CommandLineOf(std::string(kProcesses) + "/" + std::to_string(id) + "/cmdline");
}

std::string ThisProgramFile() { return ProgramFileOf("/proc/self/exe"); }

}  // namespace tidora
