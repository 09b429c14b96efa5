#include "gamefolder/InstalledGame.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "gamefolder/Sicherungen.h"
#include "gamefolder/SteamLibrary.h"
#include "platform/system/LeftBehind.h"
#include "platform/system/Files.h"
#include "platform/system/TextEncodings.h"
#include "platform/system/TextLines.h"
#include "platform/system/WindowsPaths.h"
#include "water/WaterFiles.h"

namespace tidora {

namespace {

// Where each installer records the game.
const RegistryValueName kSteamPath{RegistryRoot::kCurrentUser, "Software\\Valve\\Steam",
                                   "SteamPath"};
const RegistryValueName kCdInstallerExePath{
    RegistryRoot::kLocalMachine,
    "SOFTWARE\\WOW6432Node\\Rockstar Games\\GTA San Andreas\\Installation", "ExePath"};
// The Rockstar Games Launcher's uninstall entry for the game, by the
// entry's own number: in the 32-bit view, where launcher integrations find
// it, then in the 64-bit one; last by the game's name, as read before.
const RegistryValueName kRockstarLauncherInstallLocations[] = {
    {RegistryRoot::kLocalMachine,
     "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
     "{D417C96A-FCC7-4590-A1BB-FAF73F5BC98E}",
     "InstallLocation"},
    {RegistryRoot::kLocalMachine,
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
     "{D417C96A-FCC7-4590-A1BB-FAF73F5BC98E}",
     "InstallLocation"},
    {RegistryRoot::kLocalMachine,
     "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
     "Grand Theft Auto: San Andreas",
     "InstallLocation"},
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr std::string_view kNotInAName = "\\/:*?\"<>|";

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(kNotInAName) == std::string_view::npos;
}

// A drive's root ("C:\") or a network share ("\\server\share\"), and how
// long it is; 0 for anything else.
std::size_t AbsoluteRootLength(std::string_view path) {
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
    return 3;
  }
  if (!path.starts_with("\\\\")) return 0;
  const std::size_t serverEnd = path.find('\\', 2);
  if (serverEnd == std::string_view::npos || serverEnd == 2) return 0;
  const std::size_t shareEnd = std::min(path.find('\\', serverEnd + 1), path.size());
  if (shareEnd == serverEnd + 1) return 0;
  if (!IsPlainName(path.substr(2, serverEnd - 2)) ||
      !IsPlainName(path.substr(serverEnd + 1, shareEnd - serverEnd - 1))) {
    return 0;
  }
  return std::min(shareEnd + 1, path.size());
}

std::string_view WithoutQuotes(std::string_view text) {
  text = WithoutSpacesAround(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

// A name that ends in ".exe" names a program, whatever its case.
bool IsProgramName(std::string_view name) {
  return name.size() >= 4 && SamePathText(name.substr(name.size() - 4), ".exe");
}

}  // namespace

bool IsGameProgramName(std::string_view name) {
  return SamePathText(name, "gta_sa.exe") || SamePathText(name, "gta-sa.exe");
}

bool HasDataFolder(const std::string& folder) { return IsFolder(DataFolderPath(folder)); }

std::optional<std::string> PlainFolder(std::string_view text) {
  if (HasControlCharacter(text)) return std::nullopt;
  std::string path(text);
  std::replace(path.begin(), path.end(), '/', '\\');
  std::size_t root = AbsoluteRootLength(path);
  if (root == 0) return std::nullopt;
  // A share alone is a root, with its backslash as a drive's.
  if (!path.ends_with('\\') && root == path.size()) {
    path += '\\';
    ++root;
  }
  while (path.size() > root && path.back() == '\\') path.pop_back();
  std::size_t at = root;
  while (at < path.size()) {
    const std::size_t end = std::min(path.find('\\', at), path.size());
    if (!IsPlainName(std::string_view(path).substr(at, end - at))) return std::nullopt;
    at = end + 1;
  }
  if (root == 3 && path[0] >= 'a') path[0] = static_cast<char>(path[0] - 'a' + 'A');
  return path;
}

std::optional<std::string> PlainFolderName(std::string_view text) {
  if (HasControlCharacter(text) || !IsPlainName(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> GameFolderFromExePath(std::string_view exePath) {
  std::string path(WithoutQuotes(exePath));
  std::replace(path.begin(), path.end(), '/', '\\');
  const auto [folder, name] = FolderAndName(path);
  if (IsGameProgramName(name)) return PlainFolder(folder);
  if (IsProgramName(name)) return std::nullopt;
  // Some tools write the game folder itself.
  return PlainFolder(path);
}

std::optional<std::string> FolderFromInstallLocation(std::string_view installLocation) {
  return PlainFolder(WithoutQuotes(installLocation));
}

namespace {

using Look = std::function<std::optional<std::string>()>;
using LookRunner = std::function<std::optional<std::string>(Look)>;

std::optional<std::string> WithDataFolder(const std::optional<std::string>& folder) {
  return folder && HasDataFolder(*folder) ? folder : std::nullopt;
}

// Each place in the order of InstalledGameFolder: one look for each library
// and for each folder recorded, each giving the game folder it finds.
std::vector<Look> LooksAtThePlaces(const Registry& registry) {
  std::vector<Look> looks;
  if (const auto steamPath = registry.ReadText(kSteamPath)) {
    if (const auto steam = PlainFolder(*steamPath)) {
      for (const std::string& library : SteamLibrariesOf(*steam)) {
        looks.push_back([library] { return WithDataFolder(SteamGameFolderIn(library)); });
      }
    }
  }
  std::vector<std::string> recorded;
  if (const auto exePath = registry.ReadText(kCdInstallerExePath)) {
    if (const auto folder = GameFolderFromExePath(*exePath)) recorded.push_back(*folder);
  }
  for (const RegistryValueName& name : kRockstarLauncherInstallLocations) {
    if (const auto location = registry.ReadText(name)) {
      if (const auto folder = FolderFromInstallLocation(*location)) recorded.push_back(*folder);
    }
  }
  for (const std::string& folder : recorded) {
    looks.push_back([folder] { return WithDataFolder(folder); });
  }
  return looks;
}

// The looks run by `run`; the first that finds.
std::optional<std::string> FirstFound(const Registry& registry, const LookRunner& run) {
  for (const Look& look : LooksAtThePlaces(registry)) {
    if (auto found = run(look)) return found;
  }
  return std::nullopt;
}

// The looks run by `run`, each folder found once: its final path, asked by
// a look of its own, or where none comes, the folder as found, compared as
// the Sicherungen compare game folders.
std::vector<std::string> AllFound(const Registry& registry, const LookRunner& run) {
  std::vector<std::string> found;
  std::vector<std::string> finalPaths;
  for (const Look& look : LooksAtThePlaces(registry)) {
    const auto folder = run(look);
    if (!folder) continue;
    const std::string finalPath =
        run([folder] { return std::optional(RecordedGameFolder(*folder)); }).value_or(*folder);
    const auto same = [&](const std::string& seen) { return SameGameFolder(seen, finalPath); };
    if (std::any_of(finalPaths.begin(), finalPaths.end(), same)) continue;
    found.push_back(*folder);
    finalPaths.push_back(finalPath);
  }
  return found;
}

std::optional<std::string> RunHere(const Look& look) { return look(); }

LookRunner RunWithin(std::chrono::milliseconds perLook) {
  return [perLook](Look look) { return LookWithin(perLook, std::move(look)); };
}

}  // namespace

std::optional<std::string> InstalledGameFolder(const Registry& registry) {
  return FirstFound(registry, RunHere);
}

std::optional<std::string> InstalledGameFolderWithin(const Registry& registry,
                                                     std::chrono::milliseconds perLook) {
  return FirstFound(registry, RunWithin(perLook));
}

std::vector<std::string> InstalledGameFolders(const Registry& registry) {
  return AllFound(registry, RunHere);
}

std::vector<std::string> InstalledGameFoldersWithin(const Registry& registry,
                                                    std::chrono::milliseconds perLook) {
  return AllFound(registry, RunWithin(perLook));
}

}  // namespace tidora
