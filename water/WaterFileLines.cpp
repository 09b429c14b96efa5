#include "water/WaterFileLines.h"

#include <array>

namespace tidora {

namespace {

constexpr int kCells = 12;

// The first and last steps are 498, not 500: the game's area ends at 2998.
constexpr std::array<std::string_view, kCells + 1> kBounds = {
    "-2998", "-2500", "-2000", "-1500", "-1000", " -500", "    0",
    "  500", " 1000", " 1500", " 2000", " 2500", " 2998"};

void AppendCorner(std::string& line, std::string_view x, std::string_view y,
                  std::string_view waterHeight, std::string_view waveHeight) {
  line.append(x).append(" ").append(y).append(" ");
  line.append(waterHeight).append(" 0 0 ").append(waveHeight).append(" 0");
}

}  // namespace

std::string WaterCellLine(int i, int j, std::string_view waterHeight,
                          std::string_view waveHeight) {
  const std::string_view x0 = kBounds[i], x1 = kBounds[i + 1];
  const std::string_view y0 = kBounds[j], y1 = kBounds[j + 1];
  std::string line;
  line.reserve(4 * (19 + waterHeight.size() + waveHeight.size()) + 12);
  AppendCorner(line, x0, y0, waterHeight, waveHeight);
  line.append("   ");
  AppendCorner(line, x1, y0, waterHeight, waveHeight);
  line.append("   ");
  AppendCorner(line, x0, y1, waterHeight, waveHeight);
  line.append("   ");
  AppendCorner(line, x1, y1, waterHeight, waveHeight);
  line.append("  1");
  return line;
}

std::vector<std::string> WaterFileLines(std::string_view waterHeight,
                                        std::string_view waveHeight) {
  std::vector<std::string> lines;
  lines.reserve(1 + kCells * kCells);
  lines.emplace_back("processed");
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      lines.push_back(WaterCellLine(i, j, waterHeight, waveHeight));
    }
  }
  return lines;
}

}  // namespace tidora
