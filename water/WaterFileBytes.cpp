#include "water/WaterFileBytes.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tidora {

namespace {

constexpr int kCells = 12;
constexpr std::string_view kLineEnd = "\r\n";

// Every bound is right-aligned in five characters.
constexpr std::size_t kBoundLength = 5;

// The first and last steps are 498, not 500: the game's area ends at 2998.
constexpr std::array<std::string_view, kCells + 1> kBounds = {
    "-2998", "-2500", "-2000", "-1500", "-1000", " -500", "    0",
    "  500", " 1000", " 1500", " 2000", " 2500", " 2998"};
static_assert(std::all_of(kBounds.begin(), kBounds.end(),
                          [](std::string_view bound) { return bound.size() == kBoundLength; }));

// The part of every corner record after its coordinates: the same in all
// 576 corners, so it is built once per file.
std::string CornerTail(std::string_view waterHeight, std::string_view waveHeight) {
  std::string tail;
  tail.reserve(waterHeight.size() + waveHeight.size() + 8);
  tail.append(" ").append(waterHeight).append(" 0 0 ").append(waveHeight).append(" 0");
  return tail;
}

std::size_t CellLineLength(std::string_view tail) {
  // Each corner: X, space, Y and the tail; three spaces between corners,
  // two and the closing flag at the end.
  return kCornersPerCell * (11 + tail.size()) + 3 * 3 + 3;
}

char* Put(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// The coordinates and separators have fixed lengths: copied as such, they
// cost no call, which matters with 576 corners to a file.
template <std::size_t kLength>
char* PutFixed(char* at, const char* text) {
  std::memcpy(at, text, kLength);
  return at + kLength;
}

// Writes the cell line into room of CellLineLength(tail) characters.
char* PutCellLine(char* at, int i, int j, std::string_view tail) {
  const std::string_view x0 = kBounds[i], x1 = kBounds[i + 1];
  const std::string_view y0 = kBounds[j], y1 = kBounds[j + 1];
  const std::string_view corners[kCornersPerCell][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  for (std::size_t corner = 0; corner < kCornersPerCell; ++corner) {
    if (corner != 0) at = PutFixed<3>(at, "   ");
    at = PutFixed<kBoundLength>(at, corners[corner][0].data());
    *at++ = ' ';
    at = PutFixed<kBoundLength>(at, corners[corner][1].data());
    at = Put(at, tail);
  }
  return PutFixed<3>(at, "  1");
}

}  // namespace

std::string WaterCellLine(int i, int j, std::string_view waterHeight,
                          std::string_view waveHeight) {
  const std::string tail = CornerTail(waterHeight, waveHeight);
  std::string line(CellLineLength(tail), ' ');
  PutCellLine(line.data(), i, j, tail);
  return line;
}

std::string WaterFileBytes(std::string_view waterHeight, std::string_view waveHeight) {
  const std::string tail = CornerTail(waterHeight, waveHeight);
  const std::size_t cellLine = CellLineLength(tail) + kLineEnd.size();
  std::string bytes(kWaterFileHeader.size() + kLineEnd.size() + kCells * kCells * cellLine, ' ');
  char* at = Put(Put(bytes.data(), kWaterFileHeader), kLineEnd);
  for (int i = 0; i < kCells; ++i) {
    for (int j = 0; j < kCells; ++j) at = PutFixed<2>(PutCellLine(at, i, j, tail), "\r\n");
  }
  return bytes;
}

}  // namespace tidora
