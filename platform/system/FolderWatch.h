#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tidora {

// What a change notice says of one entry below a watched folder.
enum class EntryChange {
  kNamed,     // made, removed, or renamed from or to this name
  kModified,  // its content, size or time of writing
};

struct FolderChange {
  EntryChange change;
  // Relative to the watched folder, with backslashes: "data\water.dat".
  std::string path;
};

// What one notice of a watch says.
struct FolderNotice {
  std::vector<FolderChange> changes;
  // The system kept no account of what changed: anything may have.
  bool overflowed = false;
  // The folder went away (removed, moved, its drive gone): the watch tells
  // nothing more.
  bool gone = false;
  // With `gone`: the folder's drive is about to be removed safely, which
  // fails while anything on it is open, so nothing there is to be read now.
  bool driveLeaving = false;
};

// The system's change notices for one folder, for its own entries or for
// its whole tree (`wholeTree`), handed to `notice` on the watch's own
// thread, never after the destructor has returned. The watch keeps no one
// from renaming, moving or removing the folder, nor from removing its drive
// safely where the system asks first (Windows 8 and later).
class FolderWatch {
 public:
  // A Failure when the system cannot watch the folder.
  FolderWatch(const std::string& folder, bool wholeTree,
              std::function<void(const FolderNotice&)> notice);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

}  // namespace tidora
