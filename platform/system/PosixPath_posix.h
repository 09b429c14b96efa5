#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tidora {

// The program builds paths the Windows way ("\data\water.dat" appended to the
// game folder). On POSIX the backslash is taken as the separator here, at the
// file boundary only, so that the core stays the same on both systems. A
// path that is not there as written is looked up as Proton looks up the
// game's files, ignoring the case of ASCII letters name by name: the game's
// Data/WATER.DAT is what "data\water.dat" names, and is written in place.
std::string PosixPath(const std::string& path);

// `attempt` on `path` with slashes as written, and where it finds nothing
// there (ENOENT), once more on PosixPath's; true when an attempt succeeded,
// with errno the last attempt's otherwise. The same as one attempt on
// PosixPath(path), without its look-up where the path is there as written.
bool TriedAtPosixPath(const std::string& path,
                      const std::function<bool(const std::string&)>& attempt);

// Opens `path` to read it, with `flags` added, as a descriptor: a negative
// one with errno set where the system refuses. A named pipe is opened
// without waiting for a writer; it, a socket and a device are refused as
// what they are (Cause::kNamedPipe, Cause::kDevice).
int OpenToRead(const std::string& path, int flags);

// The names in `folder` but "." and "..", in no particular order; a folder
// that cannot be listed is a Failure.
std::vector<std::string> NamesInFolder(const std::string& folder);

// What a listing says of an entry's kind, as readdir's d_type: many file
// systems say it for nothing, some never (then it is kUnknown, and only a
// look at the entry tells).
enum class ListedKind { kFolder, kLink, kOther, kUnknown };

struct ListedName {
  std::string name;
  ListedKind kind;
};

// The names in `folder` but "." and "..", each with its kind as the listing
// gives it, in no particular order; a folder that cannot be listed is a
// Failure.
std::vector<ListedName> ListedNamesInFolder(const std::string& folder);

}  // namespace tidora
