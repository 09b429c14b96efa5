// The Mod Loader search against find on the same tree, each side a process
// of its own started the same way, in pairs whose order alternates, so that
// a slow spell of the machine hits both sides of a pair.
//
//   tidora_bench_modloader GAME-FOLDER PAIRS   prints the paired figures
//   tidora_bench_modloader --search GAME-FOLDER   one search, its finds on stdout
//   tidora_bench_modloader --tree GAME-FOLDER     the same, kept folder by folder as
//                                                 the status area keeps it
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamefolder/ModLoader.h"
#include "gamefolder/ModLoaderTree.h"

extern char** environ;

namespace {

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// How long `arguments` take as a process with its output thrown away, in ms.
double MillisecondsOf(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + arguments[0]);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(arguments[0] + " failed");
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

int Search(const std::string& gameFolder, bool kept) {
  const tidora::ModLoaderSearch search = kept ? tidora::ModLoaderTree(gameFolder).Found()
                                              : tidora::ModLoaderWaterFiles(gameFolder);
  for (const std::string& file : search.waterFiles) std::printf("%s\n", file.c_str());
  std::printf("%zu entries searched%s\n", search.entriesSearched,
              search.complete ? "" : ", stopped at the bound");
  return 0;
}

int Measure(const std::string& self, const std::string& gameFolder, int pairs) {
  const std::vector<std::string> search = {self, "--search", gameFolder};
  const std::vector<std::string> tree = {self, "--tree", gameFolder};
  const std::vector<std::string> find = {"find", gameFolder + "/modloader", "-iname", "water.dat"};
  // Once each first, so that both meet the tree in the page cache.
  MillisecondsOf(search);
  MillisecondsOf(tree);
  MillisecondsOf(find);
  std::vector<double> searches, trees, finds, ratios, treeRatios;
  for (int pair = 0; pair < pairs; ++pair) {
    double searchTime = 0, findTime = 0;
    const double treeTime = MillisecondsOf(tree);
    if (pair % 2 == 0) {
      searchTime = MillisecondsOf(search);
      findTime = MillisecondsOf(find);
    } else {
      findTime = MillisecondsOf(find);
      searchTime = MillisecondsOf(search);
    }
    searches.push_back(searchTime);
    trees.push_back(treeTime);
    finds.push_back(findTime);
    ratios.push_back(searchTime / findTime);
    treeRatios.push_back(treeTime / findTime);
  }
  const tidora::ModLoaderSearch found = tidora::ModLoaderWaterFiles(gameFolder);
  std::printf("  %zu entries searched, %zu water.dat found%s\n", found.entriesSearched,
              found.waterFiles.size(), found.complete ? "" : ", stopped at the bound");
  std::printf("  Mod Loader search median %8.2f ms\n", Percentile(searches, 0.5));
  std::printf("  find -iname water.dat     %8.2f ms  (the floor)\n", Percentile(finds, 0.5));
  std::printf("  search / find = %.3f  (target <= 1.3)\n", Percentile(ratios, 0.5));
  std::printf("    median of the per-pair ratios of %d pairs, quartiles %.3f .. %.3f\n", pairs,
              Percentile(ratios, 0.25), Percentile(ratios, 0.75));
  std::printf("  kept folder by folder     %8.2f ms, / find = %.3f (quartiles %.3f .. %.3f)\n",
              Percentile(trees, 0.5), Percentile(treeRatios, 0.5), Percentile(treeRatios, 0.25),
              Percentile(treeRatios, 0.75));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--search") return Search(argv[2], false);
    if (argc == 3 && std::string(argv[1]) == "--tree") return Search(argv[2], true);
    if (argc == 3) return Measure(argv[0], argv[1], std::max(1, std::atoi(argv[2])));
    std::fprintf(stderr, "usage: %s GAME-FOLDER PAIRS | --search GAME-FOLDER\n", argv[0]);
    return 2;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
}
