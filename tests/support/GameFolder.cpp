#include "support/GameFolder.h"

#include "water/WaterFileLines.h"

namespace tidora::testing {

GameFolderFixture::GameFolderFixture() : game_(scratch.Path() / "game") {
  std::filesystem::create_directories(DataFolder());
  // Stored as the picker stores it: the system's own form of the path.
  WriteBytes("path.ini", Utf8(game_.make_preferred()) + "\r\n");
}

std::string ExpectedWaterFile(const std::string& waterHeight,
                              const std::string& waveHeight) {
  std::string bytes;
  for (const std::string& line : WaterFileLines(waterHeight, waveHeight)) {
    bytes += line + "\r\n";
  }
  return bytes;
}

}  // namespace tidora::testing
