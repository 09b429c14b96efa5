#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/MessageBoxes.h"
#include "bench/BareFileWrite.h"
#include "support/GameFolder.h"
#include "support/RecordedBoxes.h"
#include "app/Commands.h"
#include "water/WaterFileBytes.h"

namespace tidora {
namespace {

class SilentBoxes : public MessageBoxes {
 public:
  void Show(const std::string&, BoxKind kind, const std::string&) override {
    if (kind != BoxKind::kInformation) throw std::runtime_error("the command failed");
  }
  bool AskBeforeElevating(const ElevationQuestion&) override {
    throw std::runtime_error("the command was refused");
  }
};

void BM_WaterFileBytes(benchmark::State& state) {
  for (auto _ : state) {
    auto bytes = WaterFileBytes("0", "0.2");
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_WaterFileBytes);

// Copying the finished file's bytes: the least any generator could cost.
void BM_CopyFloor(benchmark::State& state) {
  const std::string file = testing::ExpectedWaterFile("0", "0.2");
  std::vector<char> copy(file.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), file.data(), file.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyFloor);

void BM_SetWaterHeight(benchmark::State& state) {
  testing::GameFolderFixture game;
  // The stock files are kept already, as from the second click on.
  testing::WriteBytes("rebuild.dat", "stock");
  testing::WriteBytes("rebuild1.dat", "stock");
  SilentBoxes boxes;
  testing::RecordedElevation elevation;
  for (auto _ : state) SetWaterHeight("0", "0.2", boxes, elevation);
}
BENCHMARK(BM_SetWaterHeight)->UseRealTime();

void BM_WriteFloor(benchmark::State& state) {
  testing::GameFolderFixture game;
  const std::string file = testing::ExpectedWaterFile("0", "0.2");
  const std::string water = testing::Utf8(game.WaterFile());
  const std::string secondWater = testing::Utf8(game.SecondWaterFile());
  for (auto _ : state) {
    bench::WriteFileBare(water, file);
    bench::WriteFileBare(secondWater, file);
  }
}
BENCHMARK(BM_WriteFloor)->UseRealTime();

double Percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// The set command and a durable-write floor in pairs, in turns first, so
// that a slow spell of the machine hits both sides of a pair: the counters
// give the median of each and of the per-pair ratios, with the quartiles of
// the ratio as its spread.
template <typename Floor>
void SetAgainst(benchmark::State& state, Floor writeBoth) {
  testing::GameFolderFixture game;
  testing::WriteBytes("rebuild.dat", "stock");
  testing::WriteBytes("rebuild1.dat", "stock");
  SilentBoxes boxes;
  testing::RecordedElevation elevation;
  const std::string file = testing::ExpectedWaterFile("0", "0.2");
  const std::string water = testing::Utf8(game.WaterFile());
  const std::string secondWater = testing::Utf8(game.SecondWaterFile());
  const auto timed = [](const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto set = [&] { SetWaterHeight("0", "0.2", boxes, elevation); };
  const auto floor = [&] { writeBoth(water, secondWater, file); };
  std::vector<double> sets, floors, ratios;
  bool setFirst = true;
  for (auto _ : state) {
    double setTime = 0;
    double floorTime = 0;
    if (setFirst) {
      setTime = timed(set);
      floorTime = timed(floor);
    } else {
      floorTime = timed(floor);
      setTime = timed(set);
    }
    setFirst = !setFirst;
    sets.push_back(setTime);
    floors.push_back(floorTime);
    ratios.push_back(setTime / floorTime);
    state.SetIterationTime(setTime + floorTime);
  }
  state.counters["pairs"] = static_cast<double>(ratios.size());
  state.counters["set_us"] = 1e6 * Percentile(sets, 0.5);
  state.counters["floor_us"] = 1e6 * Percentile(floors, 0.5);
  state.counters["ratio"] = Percentile(ratios, 0.5);
  state.counters["ratio_p25"] = Percentile(ratios, 0.25);
  state.counters["ratio_p75"] = Percentile(ratios, 0.75);
}

// One file written and flushed after the other.
void BM_SetAgainstWriteFloor(benchmark::State& state) {
  SetAgainst(state, [](const std::string& first, const std::string& second,
                       const std::string& bytes) {
    bench::WriteFileBare(first, bytes);
    bench::WriteFileBare(second, bytes);
  });
}
BENCHMARK(BM_SetAgainstWriteFloor)->UseManualTime()->Iterations(400);

// Both files flushed together, as the set command flushes them: what is
// left of the ratio is the command's own work.
void BM_SetAgainstTwoFilesFloor(benchmark::State& state) {
  SetAgainst(state, bench::WriteTwoFilesBare);
}
BENCHMARK(BM_SetAgainstTwoFilesFloor)->UseManualTime()->Iterations(400);

}  // namespace
}  // namespace tidora

BENCHMARK_MAIN();
