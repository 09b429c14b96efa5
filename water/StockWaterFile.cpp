#include "water/StockWaterFile.h"

#include "platform/Files.h"
#include "platform/TextFile.h"
#include "water/WaterFileLines.h"
#include "water/WaterFiles.h"

namespace tidora {

namespace {

// Far above any number the tool accepts; bounds the search below.
constexpr std::size_t kLongestToolCellLine = 4096;

// The cell line of cell (0, 0) starts "-2998 -2998 " followed by the water
// height text and " 0 0 "; every split of the rest is tried, so texts with
// any content are recognised.
bool IsToolFirstCellLine(const std::string& line) {
  constexpr std::size_t kFixedLength = 4 * 19 + 12;
  if (line.size() < kFixedLength || line.size() > kLongestToolCellLine ||
      (line.size() - kFixedLength) % 4 != 0) {
    return false;
  }
  const std::size_t texts = (line.size() - kFixedLength) / 4;
  constexpr std::size_t kWaterHeightAt = 12;
  for (std::size_t water = 0; water <= texts; ++water) {
    const std::string waterHeight = line.substr(kWaterHeightAt, water);
    const std::string waveHeight = line.substr(kWaterHeightAt + water + 5, texts - water);
    if (WaterCellLine(0, 0, waterHeight, waveHeight) == line) return true;
  }
  return false;
}

}  // namespace

bool IsToolWaterFile(const std::string& path) {
  InputTextFile file(path);
  if (file.AtEnd() || file.ReadLineBytes() != "processed") return false;
  return !file.AtEnd() && IsToolFirstCellLine(file.ReadLineBytes());
}

void KeepStockWaterFile(const std::string& gameFolder) {
  if (LookUpFile(kStockWaterFileName)) return;
  const std::string waterFile = WaterFilePath(gameFolder);
  const auto found = LookUpFile(waterFile);
  if (!found || found->isFolder || IsToolWaterFile(waterFile)) return;
  CopyWholeFile(waterFile, kStockWaterFileName);
}

}  // namespace tidora
