#pragma once

#include <optional>
#include <string_view>

// Folders that a copy with administrator rights is handed by a player's
// Tidora: only a path that Windows reads exactly as it is written, on a
// drive of this computer, so that nothing in it can steer a write elsewhere.
namespace tidora {

// Why a text is no local full path, or a name no plain name of a file or
// folder in one.
enum class PathFault {
  kNotUtf8,                  // it would reach the system as another name
  kControlCharacter,         // C0 or DEL
  kRelative,                 // "Spiele\GTA", or empty
  kRelativeToCurrentDrive,   // "\Spiele": whichever drive is the current one
  kRelativeToDriveFolder,    // "C:Spiele": below the drive's current folder
  kNetworkPath,              // "\\server\share\…"
  kDevicePath,               // "\\?\…", "\\.\…", "\??\…": past Windows' reading of paths
  kForbiddenCharacter,       // < > : " / | ? *, which no name may hold; ':' names a stream
  kRelativeName,             // "", "." or "..": not the folder the name says
  kTrailingDotOrSpace,       // dropped at a path's end, kept inside it
  kDeviceName,               // CON, NUL, COM1 …: a device at a path's end, a folder inside it
};

// Nothing when `path` is a local full path: a drive letter, a colon and a
// backslash, then names as `FaultOfName` allows them, one backslash apart,
// and at most one backslash at the end.
std::optional<PathFault> FaultOfLocalFullPath(std::string_view path);

bool IsLocalFullPath(std::string_view path);

// Nothing when `path` is a full path of POSIX's: "/", then names as
// `FaultOfName` allows them, one slash apart, and at most one slash at the
// end. Two separators at the start are a network or device path, as above.
std::optional<PathFault> FaultOfPosixFullPath(std::string_view path);

// Nothing when this system may hand `path` to a copy with administrator
// rights as one of its folders: a local full path; on POSIX, whose own
// folders start at "/", a POSIX full path too.
std::optional<PathFault> FaultOfHandedFolder(std::string_view path);

// Nothing when `name` is one that Windows allows for a file or folder and
// reads the same at a path's end as inside it. Every character but C0, DEL
// and the ones Windows forbids passes, C1 controls and U+2028 too: Windows
// allows them in names, and none of them means anything in a path.
std::optional<PathFault> FaultOfName(std::string_view name);

}  // namespace tidora
