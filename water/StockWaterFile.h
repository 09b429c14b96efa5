#pragma once

#include <string>

namespace tidora {

// True when the file at `path` is a water file this tool wrote: the header
// "processed" and a first cell line of the tool's flat grid.
bool IsToolWaterFile(const std::string& path);

// Before the game's water.dat is first replaced, its copy is kept as the
// stock file for "rebuild": when the working directory has no stock file yet
// and water.dat is a plain file that this tool did not write. Throws the
// Failure of that copy; nothing else is written then.
void KeepStockWaterFile(const std::string& gameFolder);

}  // namespace tidora
