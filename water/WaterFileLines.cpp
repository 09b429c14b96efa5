#include "water/WaterFileLines.h"

#include <algorithm>
#include <array>

namespace tidora {

namespace {

constexpr int kCells = 12;

// The first and last steps are 498, not 500: the game's area ends at 2998.
constexpr std::array<std::string_view, kCells + 1> kBounds = {
    "-2998", "-2500", "-2000", "-1500", "-1000", " -500", "    0",
    "  500", " 1000", " 1500", " 2000", " 2500", " 2998"};

// The part of every corner record after its coordinates: the same in all
// 576 corners, so it is built once per file.
std::string CornerTail(std::string_view waterHeight, std::string_view waveHeight) {
  std::string tail;
  tail.reserve(waterHeight.size() + waveHeight.size() + 8);
  tail.append(" ").append(waterHeight).append(" 0 0 ").append(waveHeight).append(" 0");
  return tail;
}

char* Put(char* at, std::string_view text) {
  return std::copy(text.begin(), text.end(), at);
}

std::string CellLine(int i, int j, std::string_view tail) {
  const std::string_view x0 = kBounds[i], x1 = kBounds[i + 1];
  const std::string_view y0 = kBounds[j], y1 = kBounds[j + 1];
  const std::string_view corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  // Each corner: X, space, Y and the tail; three spaces between corners.
  std::string line(4 * (11 + tail.size()) + 3 * 3 + 3, ' ');
  char* at = line.data();
  for (int corner = 0; corner < 4; ++corner) {
    if (corner != 0) at = Put(at, "   ");
    at = Put(at, corners[corner][0]);
    at = Put(at, " ");
    at = Put(at, corners[corner][1]);
    at = Put(at, tail);
  }
  Put(at, "  1");
  return line;
}

}  // namespace

std::string WaterCellLine(int i, int j, std::string_view waterHeight,
                          std::string_view waveHeight) {
  return CellLine(i, j, CornerTail(waterHeight, waveHeight));
}

std::vector<std::string> WaterFileLines(std::string_view waterHeight,
                                        std::string_view waveHeight) {
  std::vector<std::string> lines;
  lines.reserve(1 + kCells * kCells);
  lines.emplace_back("processed");
  const std::string tail = CornerTail(waterHeight, waveHeight);
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) {
      lines.push_back(CellLine(i, j, tail));
    }
  }
  return lines;
}

}  // namespace tidora
