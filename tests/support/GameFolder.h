#pragma once

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace tidora::testing {

// A working directory with a path.ini naming a game folder "game" inside it,
// whose data folder holds the two water files.
class GameFolderFixture {
 public:
  GameFolderFixture();

  std::filesystem::path DataFolder() const { return game_ / "data"; }
  std::filesystem::path WaterFile() const { return DataFolder() / "water.dat"; }
  std::filesystem::path SecondWaterFile() const { return DataFolder() / "water1.dat"; }

  ScratchFolder scratch;

 private:
  std::filesystem::path game_;
};

// The bytes that both water files hold for the two texts.
std::string ExpectedWaterFile(const std::string& waterHeight,
                              const std::string& waveHeight);

}  // namespace tidora::testing
