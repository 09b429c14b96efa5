#pragma once

#include <string>
#include <string_view>

namespace tidora::bench {

// The least a safe replace can do: write a new file beside `path`, flush it
// to disk and rename it over `path`, with no buffering or checks of ours.
// The floor that the water file commands are measured against.
void WriteFileBare(const std::string& path, std::string_view bytes);

// The same for two files, both written and on their way to disk before
// either is flushed: the least the set command can do with how it flushes.
void WriteTwoFilesBare(const std::string& first, const std::string& second,
                       std::string_view bytes);

}  // namespace tidora::bench
