#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tidora {

// The first line of every water file.
inline constexpr std::string_view kWaterFileHeader = "processed";

// Each cell line carries both typed texts once for each of its corners.
inline constexpr std::size_t kCornersPerCell = 4;

// The text of cell (i, j) of the 12 x 12 water grid, both from 0 to 11: its
// four corners, each with the water height and wave height text as typed.
std::string WaterCellLine(int i, int j, std::string_view waterHeight,
                          std::string_view waveHeight);

// The whole water file as it goes to disk, in one buffer: 145 lines, each
// ended by CR LF: "processed", then the cell lines column by column (line
// 2 + 12 i + j holds cell (i, j)).
std::string WaterFileBytes(std::string_view waterHeight, std::string_view waveHeight);

}  // namespace tidora
