// `tidora set` as a whole process against the floor program that does the
// same durable writes (ScriptFloor.cpp), in pairs in one run, each pair in
// turns of order, on a game folder in a scratch folder: first an empty one,
// then a player's, with a game folder as installed, a modloader folder of
// mods and 200 more processes running:
//   tidora_bench_script TIDORA FLOOR PAIRS
// prints the median of each side and of the per-pair ratios.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Wall time of one run of a program, from its start to its end.
double Microseconds(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0x1 /* O_WRONLY */, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::micro>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The processes running now, as /proc lists them, this one's included.
int ProcessCount() {
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    count += name.find_first_not_of("0123456789") == std::string::npos ? 1 : 0;
  }
  return count;
}

// The pairs of one world; false when a program failed.
bool RunPairs(const std::vector<std::string>& set, const std::vector<std::string>& bare,
              int pairs, const char* world) {
  // The first set keeps the stocks; every later one writes what a set
  // writes each time.
  if (Microseconds(set) < 0 || Microseconds(bare) < 0) {
    std::fprintf(stderr, "a program failed\n");
    return false;
  }
  std::vector<double> sets, floors, ratios;
  for (int pair = 0; pair < pairs; ++pair) {
    double s = 0, f = 0;
    if (pair % 2 == 0) {
      s = Microseconds(set);
      f = Microseconds(bare);
    } else {
      f = Microseconds(bare);
      s = Microseconds(set);
    }
    if (s < 0 || f < 0) return false;
    sets.push_back(s);
    floors.push_back(f);
    ratios.push_back(s / f);
  }
  std::printf("%s, %d processes: tidora set as a process: median %.0f us; floor: median %.0f us\n", world,
              ProcessCount(), Median(sets), Median(floors));
  std::printf("%s: set / floor = %.3f (median of %d per-pair ratios; target <= 1.2)\n", world,
              Median(ratios), pairs);
  return true;
}

// What a player's game folder holds beside the water files: the data
// folder's other files, and Mod Loader's folder with 30 mods of 61 files in
// three folders each, one of them with its own water.dat.
void MakePlayersGameFolder(const fs::path& game) {
  for (int file = 0; file < 40; ++file) {
    tidora::testing::WriteBytes(game / "data" / ("file" + std::to_string(file) + ".dat"), "");
  }
  for (const char* name : {"gta_sa.exe", "audio", "models", "anim", "text", "movies"}) {
    tidora::testing::WriteBytes(game / name, "");
  }
  for (int mod = 0; mod < 30; ++mod) {
    const fs::path folder = game / "modloader" / ("Mod " + std::to_string(mod));
    fs::create_directories(folder);
    tidora::testing::WriteBytes(folder / "readme.txt", "");
    for (const char* kind : {"models", "textures", "data"}) {
      fs::create_directories(folder / kind);
      for (int file = 0; file < 20; ++file) {
        tidora::testing::WriteBytes(folder / kind / (std::to_string(file) + ".bin"), "");
      }
    }
  }
  tidora::testing::WriteBytes(game / "modloader" / "Mod 7" / "data" / "water.dat", "");
}

// Processes that wait until they are ended, as the other programs of a
// player's desktop do.
std::vector<pid_t> StartIdleProcesses(int count) {
  std::vector<pid_t> started;
  for (int i = 0; i < count; ++i) {
    const pid_t child = ::fork();
    if (child == 0) {
      for (;;) ::pause();
    }
    if (child > 0) started.push_back(child);
  }
  return started;
}

void EndProcesses(const std::vector<pid_t>& processes) {
  for (const pid_t process : processes) ::kill(process, SIGKILL);
  for (const pid_t process : processes) ::waitpid(process, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tidora_bench_script TIDORA FLOOR PAIRS\n");
    return 2;
  }
  const std::string tidora = fs::absolute(argv[1]).string();
  const std::string floor = fs::absolute(argv[2]).string();
  const int pairs = std::max(1, std::atoi(argv[3]));
  tidora::testing::ScratchFolder scratch;
  const fs::path game = scratch.Path() / "GTA";
  fs::create_directories(game / "data");
  for (const char* name : {"water.dat", "water1.dat"}) {
    tidora::testing::WriteBytes(game / "data" / name, "processed\r\nstock\r\n");
  }
  const std::vector<std::string> set = {tidora, "--spielordner", game.string(), "set", "20", "0.2"};
  const std::vector<std::string> bare = {floor, game.string(), "20", "0.2"};
  if (!RunPairs(set, bare, pairs, "empty game folder")) return 1;
  MakePlayersGameFolder(game);
  const std::vector<pid_t> others = StartIdleProcesses(200);
  const bool ran = RunPairs(set, bare, pairs, "player's world (modloader, 200 more processes)");
  EndProcesses(others);
  if (!ran) return 1;
  return 0;
}
