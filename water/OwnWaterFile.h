#pragma once

#include <cstddef>
#include <string_view>

namespace tidora {

// How much of a file's start IsOwnWaterFile needs to see.
extern const std::size_t kOwnWaterFileStartBytes;

// True when a file that starts with `start` (its first kOwnWaterFileStartBytes
// bytes, or all of a shorter file) is a water file this program wrote: the
// header "processed" and a first cell line of the flat grid, for any texts.
bool IsOwnWaterFile(std::string_view start);

}  // namespace tidora
