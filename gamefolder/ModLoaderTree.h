#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "gamefolder/ModLoader.h"

namespace tidora {

// What a search below the modloader folder found, folder by folder, kept so
// that after a change notice only what it names is searched again. What it
// holds is what ModLoaderWaterFiles would find now, by the same rules.
class ModLoaderTree {
 public:
  // Searches the whole tree.
  explicit ModLoaderTree(std::string gameFolder, std::size_t mostEntries = kMostModLoaderEntries);

  enum class Searched { kAlone, kWhole };
  // Takes in the entries a notice named as made, removed or renamed, as
  // paths relative to the game folder ("modloader\Mod\water.dat"). Each
  // folder they lie in is listed again and a folder named is searched
  // alone; the root, a tree past the bound or a path not understood is
  // searched whole.
  Searched Named(const std::vector<std::string>& paths);

  ModLoaderSearch Found() const;
  const std::string& GameFolder() const { return gameFolder_; }

 private:
  struct Folder {
    std::size_t entries = 0;
    std::vector<std::string> waterDats;  // names
    std::vector<std::string> folders;    // names of those searched, no links
  };

  void SearchWhole();
  std::string PathOf(const std::string& relative) const;
  Folder Listed(const std::string& relative) const;
  void SearchBelow(const std::string& relative);
  bool ListAgain(const std::string& relative, const std::vector<std::string>& named);
  bool OtherwiseWritten(const std::string& relative) const;
  void Drop(const std::string& relative);

  const std::string gameFolder_;
  const std::size_t mostEntries_;
  // Each folder searched, by its path relative to the game folder.
  std::map<std::string, Folder> folders_;
  std::size_t entries_ = 0;
  bool complete_ = true;
  ModLoaderSearch cut_;  // while the bound stops the search
};

}  // namespace tidora
