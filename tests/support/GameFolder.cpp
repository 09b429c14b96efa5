#include "support/GameFolder.h"

#include <array>
#include <cstdio>

namespace tidora::testing {

GameFolderFixture::GameFolderFixture() : game_(scratch.Path() / "game") {
  std::filesystem::create_directories(DataFolder());
  // Stored as the picker stores it: the system's own form of the path.
  WriteBytes("path.ini", Utf8(game_.make_preferred()) + "\r\n");
}

// Written here from the file format itself, not with the program's builder,
// so that a fault in the builder cannot hide in what the tests expect.
std::string ExpectedWaterFile(const std::string& waterHeight, const std::string& waveHeight) {
  constexpr std::array<int, 13> kBounds = {-2998, -2500, -2000, -1500, -1000, -500, 0,
                                           500,   1000,  1500,  2000,  2500,  2998};
  const auto corner = [&](int x, int y) {
    char coordinates[16];
    std::snprintf(coordinates, sizeof coordinates, "%5d %5d", x, y);
    return coordinates + (" " + waterHeight + " 0 0 " + waveHeight + " 0");
  };
  std::string bytes = "processed\r\n";
  for (std::size_t i = 0; i < 12; ++i) {
    for (std::size_t j = 0; j < 12; ++j) {
      const int x0 = kBounds[i], x1 = kBounds[i + 1], y0 = kBounds[j], y1 = kBounds[j + 1];
      bytes += corner(x0, y0) + "   " + corner(x1, y0) + "   " + corner(x0, y1) + "   " +
               corner(x1, y1) + "  1\r\n";
    }
  }
  return bytes;
}

}  // namespace tidora::testing
