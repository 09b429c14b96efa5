#pragma once

#include <string>
#include <vector>

namespace tidora::testing {

// Writes 8-bit RGB pixels, top row first, as a PNG file. Stored without
// compression: screenshots are small and this needs no library.
void WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgb);

}  // namespace tidora::testing
