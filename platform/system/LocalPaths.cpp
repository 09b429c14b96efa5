#include "platform/system/LocalPaths.h"

#include <array>
#include <string>

#include "platform/system/TextEncodings.h"

namespace tidora {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasC0OrDel(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The names Windows opens as a device wherever they end a path, also with
// an extension ("NUL.txt"); Wine adds the console's two.
bool IsDeviceName(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (stem.ends_with(' ')) stem.remove_suffix(1);
  std::string upper(stem);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  static constexpr std::array<std::string_view, 6> kNames = {"CON", "PRN",    "AUX",
                                                             "NUL", "CONIN$", "CONOUT$"};
  for (const std::string_view device : kNames) {
    if (upper == device) return true;
  }
  if (!upper.starts_with("COM") && !upper.starts_with("LPT")) return false;
  const std::string_view number = std::string_view(upper).substr(3);
  // A digit, or the superscripts one to three (U+00B9, U+00B2, U+00B3).
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
         number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";
}

// The forms that start with two separators or with "\??\": past the drive
// letters, into the system's own namespaces or onto another computer.
std::optional<PathFault> FaultOfDoubleSeparatorStart(std::string_view path) {
  const bool device = path.size() >= 3 && (path[2] == '?' || path[2] == '.') &&
                      (path.size() == 3 || IsSeparator(path[3]));
  return device ? PathFault::kDevicePath : PathFault::kNetworkPath;
}

// The names after a root of `rootLength` characters, one `separator` apart,
// with at most one at the end.
std::optional<PathFault> FaultOfNamesAfterRoot(std::string_view path, std::size_t rootLength,
                                               char separator) {
  std::string_view names = path.substr(rootLength);
  if (names.ends_with(separator)) names.remove_suffix(1);
  if (names.empty()) {
    return path.size() == rootLength ? std::nullopt : std::optional(PathFault::kRelativeName);
  }
  while (true) {
    const std::size_t end = names.find(separator);
    if (const auto fault = FaultOfName(names.substr(0, end))) return fault;
    if (end == std::string_view::npos) return std::nullopt;
    names.remove_prefix(end + 1);
  }
}

}  // namespace

std::optional<PathFault> FaultOfName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return PathFault::kRelativeName;
  if (HasC0OrDel(name)) return PathFault::kControlCharacter;
  if (name.find_first_of("<>:\"/\\|?*") != std::string_view::npos) {
    return PathFault::kForbiddenCharacter;
  }
  if (name.ends_with('.') || name.ends_with(' ')) return PathFault::kTrailingDotOrSpace;
  if (IsDeviceName(name)) return PathFault::kDeviceName;
  return std::nullopt;
}

std::optional<PathFault> FaultOfLocalFullPath(std::string_view path) {
  if (!IsUtf8(path)) return PathFault::kNotUtf8;
  if (HasC0OrDel(path)) return PathFault::kControlCharacter;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    return FaultOfDoubleSeparatorStart(path);
  }
  if (path.starts_with("\\??\\") || path.starts_with("/?" "?/")) return PathFault::kDevicePath;
  if (!path.empty() && IsSeparator(path[0])) return PathFault::kRelativeToCurrentDrive;
  if (path.size() < 2 || !IsAsciiLetter(path[0]) || path[1] != ':') return PathFault::kRelative;
  if (path.size() == 2 || !IsSeparator(path[2])) return PathFault::kRelativeToDriveFolder;
  // A second separator, which the program's own path functions do not split at.
  if (path[2] == '/') return PathFault::kForbiddenCharacter;
  return FaultOfNamesAfterRoot(path, 3, '\\');
}

std::optional<PathFault> FaultOfPosixFullPath(std::string_view path) {
  if (!IsUtf8(path)) return PathFault::kNotUtf8;
  if (HasC0OrDel(path)) return PathFault::kControlCharacter;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    return FaultOfDoubleSeparatorStart(path);
  }
  if (!path.starts_with('/')) return PathFault::kRelative;
  return FaultOfNamesAfterRoot(path, 1, '/');
}

bool IsLocalFullPath(std::string_view path) { return !FaultOfLocalFullPath(path); }

}  // namespace tidora
