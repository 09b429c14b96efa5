#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Registry.h"

namespace tidora {

// True when `folder` holds a folder "data", as every game folder does; false
// also when that cannot be looked up.
bool HasDataFolder(const std::string& folder);

// A folder that someone else wrote down (a registry value, a line of a Steam
// file) as the program writes folders: with backslashes, the drive's letter
// capital, no closing backslash but a root's. Nothing for a folder that is
// not absolute (a drive's root or a network share first), or holds a
// control character, a quote, a wildcard, a colon past the drive, or a "."
// or ".." step.
std::optional<std::string> PlainFolder(std::string_view text);

// A folder's name as one step below another folder: nothing for a name that
// climbs out (".", ".."), names a drive or holds a separator, a wildcard or
// a control character.
std::optional<std::string> PlainFolderName(std::string_view text);

// True for the names the game's program has, in any case: "gta_sa.exe",
// and "gta-sa.exe" of the Steam and the Rockstar Games Launcher editions.
bool IsGameProgramName(std::string_view name);

// The game folder of the CD/DVD installer's "ExePath", quoted or not, with
// backslashes or slashes: the folder of the game's program the path names,
// or the folder itself that it names instead; nothing for the path of
// another program (a name that ends in ".exe").
std::optional<std::string> GameFolderFromExePath(std::string_view exePath);

// A folder as an uninstall entry's "InstallLocation" writes it, quoted or
// not, with or without a closing backslash.
std::optional<std::string> FolderFromInstallLocation(std::string_view installLocation);

// Where the usual installers record the game, asked in this order: Steam,
// the CD/DVD installer, the Rockstar Games Launcher (its uninstall entry's
// "InstallLocation"). The first game folder found that has a data folder;
// nothing when none has. Whatever is missing, broken or unreadable on the
// way counts as not found.
std::optional<std::string> InstalledGameFolder(const Registry& registry);

// How long the first start and the command line look at one library or
// one folder recorded: long enough for a disk that spins up, short enough
// that a share that never answers does not keep the others from being
// looked at.
inline constexpr std::chrono::seconds kLongestLookAtOnePlace{2};

// The same, each Steam library and each folder recorded looked at on a
// thread of its own (LookWithin) for no longer than `perLook`: one that
// does not answer in time, an unreachable share or an empty card reader,
// counts as not found and is left behind.
std::optional<std::string> InstalledGameFolderWithin(const Registry& registry,
                                                     std::chrono::milliseconds perLook);

// Every game folder with a data folder that those records name, in the same
// order, each once: two spellings of one folder, or two records or paths
// that lead to it, count as one (SameGameFolder of their final paths),
// named as first found. None when none has.
std::vector<std::string> InstalledGameFolders(const Registry& registry);

// The same, each look (and each folder's final path) given no longer than
// `perLook`, as InstalledGameFolderWithin gives them; a final path that does
// not come in time is the folder as found.
std::vector<std::string> InstalledGameFoldersWithin(const Registry& registry,
                                                    std::chrono::milliseconds perLook);

}  // namespace tidora
