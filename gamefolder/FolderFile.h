#pragma once

#include <string>

namespace tidora {

// The folder file that remembers the game folder, in the working directory.
inline constexpr const char* kFolderFileName = "path.ini";

// True when the folder file stands at `path` as a plain file: a folder, a
// hidden or a system file does not count, and any error of the lookup counts
// as not there.
bool FolderFileExists(const std::string& path);

// The last line of the folder file, unaltered; the empty text if it has none.
// A file that starts with the UTF-8 byte-order mark is read as UTF-8, any
// other in the system code page.
std::string ReadGameFolder();

// Replaces the folder file with the one line `gameFolder`. The system code
// page is used when it can hold the folder, as existing files have it;
// otherwise UTF-8 behind a byte-order mark, so that no character is lost.
void WriteGameFolder(const std::string& gameFolder);

}  // namespace tidora
