#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Paths as the player's Windows writes them, with backslashes; every system
// builds them so, and POSIX maps the backslash only at the file boundary.
namespace tidora {

// How many characters of `path` name its root: "C:\" 3, "C:" 2 (the drive's
// current folder), "\\server\share\" up to and with the backslash after the
// share, "\" 1; a relative path has none.
std::size_t RootLength(std::string_view path);

// `name` inside `folder`, one backslash between them: a drive's root ("Z:\")
// ends in its backslash already.
std::string InFolder(const std::string& folder, std::string_view name);

// The folder a file lies in and its name: "C:\water.dat" lies in "C:\", not
// in "C:"; a bare name lies in ".".
std::pair<std::string, std::string> FolderAndName(const std::string& path);

// "C:\Spiele\GTA" gives "C:\", "Spiele", "GTA"; a network path starts with
// "\\server\share\".
std::vector<std::string> PathParts(const std::string& path);

// True when Windows takes both texts for the same name or path: ASCII letters
// without regard to case, and "/" as "\".
bool SamePathText(std::string_view a, std::string_view b);

// The drive a drive text or a path starts with, in the capital form Windows
// writes paths in: "C:".
std::string DriveOf(const std::string& textOrPath);

}  // namespace tidora
