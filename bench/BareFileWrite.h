#pragma once

#include <string>
#include <string_view>

namespace tidora::bench {

// The least a safe replace can do: write a new file beside `path`, flush it
// to disk and rename it over `path`, with no buffering or checks of ours.
// The floor that the water file commands are measured against.
void WriteFileBare(const std::string& path, std::string_view bytes);

}  // namespace tidora::bench
