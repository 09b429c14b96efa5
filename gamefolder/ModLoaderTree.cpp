#include "gamefolder/ModLoaderTree.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/WindowsPaths.h"

namespace tidora {

namespace {

// The names of a notice's path, or none when one of them is no plain name.
std::vector<std::string> NamesOf(std::string_view path) {
  std::vector<std::string> names;
  for (;;) {
    const std::size_t separator = path.find('\\');
    const std::string_view name = path.substr(0, separator);
    if (name.empty() || name == "." || name == ".." || name.find('/') != name.npos) return {};
    names.emplace_back(name);
    if (separator == path.npos) return names;
    path.remove_prefix(separator + 1);
  }
}

bool Holds(const std::vector<std::string>& sorted, const std::string& name) {
  return std::binary_search(sorted.begin(), sorted.end(), name);
}

bool AnySameName(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& one) { return SamePathText(one, name); });
}

}  // namespace

ModLoaderTree::ModLoaderTree(std::string gameFolder, std::size_t mostEntries)
    : gameFolder_(std::move(gameFolder)), mostEntries_(mostEntries) {
  SearchWhole();
}

std::string ModLoaderTree::PathOf(const std::string& relative) const {
  return InFolder(gameFolder_, relative);
}

void ModLoaderTree::SearchWhole() {
  folders_.clear();
  entries_ = 0;
  complete_ = true;
  cut_ = {};
  if (IsFolder(PathOf(kModLoaderFolder))) SearchBelow(kModLoaderFolder);
  // What a search that stops at the bound sees is what it saw on its way.
  if (!complete_) {
    folders_.clear();
    cut_ = ModLoaderWaterFiles(gameFolder_, mostEntries_);
  }
}

// A folder's own entries, counted as the whole search counts them.
ModLoaderTree::Folder ModLoaderTree::Listed(const std::string& relative) const {
  Folder listed;
  try {
    for (const FolderEntry& entry : ListFolderEntries(PathOf(relative))) {
      ++listed.entries;
      const ModLoaderEntry kind = ModLoaderEntryKind(entry);
      if (kind == ModLoaderEntry::kFolder) {
        listed.folders.push_back(entry.name);
      } else if (kind == ModLoaderEntry::kWaterFile) {
        listed.waterDats.push_back(entry.name);
      }
    }
  } catch (const Failure&) {
    // Searched but not listed, as the whole search leaves it.
  }
  return listed;
}

void ModLoaderTree::SearchBelow(const std::string& relative) {
  std::vector<std::string> toSearch = {relative};
  while (!toSearch.empty()) {
    const std::string folder = std::move(toSearch.back());
    toSearch.pop_back();
    const Folder& found = folders_[folder] = Listed(folder);
    entries_ += found.entries;
    if (entries_ > mostEntries_) {
      complete_ = false;
      return;
    }
    for (const std::string& name : found.folders) toSearch.push_back(folder + "\\" + name);
  }
}

void ModLoaderTree::Drop(const std::string& relative) {
  const std::string below = relative + "\\";
  auto at = folders_.lower_bound(relative);
  while (at != folders_.end() &&
         (at->first == relative || at->first.compare(0, below.size(), below) == 0)) {
    entries_ -= at->second.entries;
    at = folders_.erase(at);
  }
}

// The folder's own entries as they are now; each folder below it that is
// new, gone or `named` is searched again or dropped.
bool ModLoaderTree::ListAgain(const std::string& relative, const std::vector<std::string>& named) {
  const auto at = folders_.find(relative);
  if (at == folders_.end()) return !OtherwiseWritten(relative);
  std::vector<std::string> before = std::move(at->second.folders);
  entries_ -= at->second.entries;
  at->second = Listed(relative);
  entries_ += at->second.entries;
  complete_ = entries_ <= mostEntries_;
  std::vector<std::string> now = at->second.folders;
  std::sort(before.begin(), before.end());
  std::sort(now.begin(), now.end());
  for (const std::string& name : before) {
    if (!Holds(now, name) || AnySameName(named, name)) Drop(relative + "\\" + name);
  }
  for (const std::string& name : now) {
    if (!complete_) break;
    if (Holds(before, name) && !AnySameName(named, name)) continue;
    Drop(relative + "\\" + name);
    SearchBelow(relative + "\\" + name);
  }
  return true;
}

// Whether a folder the search did not reach may be one it did, written in
// another case: the deepest folder above it that was reached holds a folder
// of that name otherwise written. Else it lies where the search does not go.
bool ModLoaderTree::OtherwiseWritten(const std::string& relative) const {
  for (std::size_t end = relative.rfind('\\'); end != relative.npos && end > 0;
       end = relative.rfind('\\', end - 1)) {
    const auto above = folders_.find(relative.substr(0, end));
    if (above == folders_.end()) continue;
    const std::size_t nameEnd = relative.find('\\', end + 1);
    const std::string name = relative.substr(end + 1, nameEnd - (end + 1));
    const std::vector<std::string>& folders = above->second.folders;
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& one) {
      return one != name && SamePathText(one, name);
    });
  }
  return false;
}

ModLoaderTree::Searched ModLoaderTree::Named(const std::vector<std::string>& paths) {
  // Each folder to list again, with the names in it that a notice named.
  std::vector<std::pair<std::string, std::vector<std::string>>> toList;
  bool whole = !complete_;
  for (const std::string& path : paths) {
    if (whole) break;
    const std::vector<std::string> names = NamesOf(path);
    // The modloader folder in any case is the one searched, as the game
    // finds it; where two are there, the other's names are listed in vain.
    if (!names.empty() && !SamePathText(names.front(), kModLoaderFolder)) continue;
    // Not understood, or the modloader folder itself.
    whole = names.size() < 2;
    if (whole) break;
    std::string folder = kModLoaderFolder;
    for (std::size_t name = 1; name + 1 < names.size(); ++name) folder += "\\" + names[name];
    const auto same = std::find_if(toList.begin(), toList.end(),
                                   [&](const auto& one) { return one.first == folder; });
    if (same == toList.end()) {
      toList.push_back({folder, {names.back()}});
    } else {
      same->second.push_back(names.back());
    }
  }
  for (const auto& [folder, named] : toList) {
    if (whole || !complete_) break;
    whole = !ListAgain(folder, named);
  }
  if (!whole && complete_) return Searched::kAlone;
  SearchWhole();
  return Searched::kWhole;
}

ModLoaderSearch ModLoaderTree::Found() const {
  if (!complete_) return cut_;
  ModLoaderSearch found;
  found.entriesSearched = entries_;
  for (const auto& [relative, folder] : folders_) {
    for (const std::string& name : folder.waterDats) {
      found.waterFiles.push_back(relative + "\\" + name);
    }
  }
  std::sort(found.waterFiles.begin(), found.waterFiles.end());
  return found;
}

}  // namespace tidora
