#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tidora {

// Paths are UTF-8 texts with backslashes as separators, as the game folder
// and the program's own suffixes are written.

struct FileAttributes {
  bool isFolder = false;
  bool hidden = false;
  bool system = false;
  bool readOnly = false;
  bool isLink = false;  // a symbolic link or another reparse point; the rest is of its target
  std::uint64_t size = 0;  // of a file, in bytes; on Windows a link's own
  // What a new file that replaces it takes over, in the system's terms:
  // Windows' attribute bits, of which KeptAttributes keeps some; POSIX's
  // permission bits of a plain file.
  std::uint32_t systemMarks = 0;
};

// Windows' attribute bits, as its file functions give and take them.
inline constexpr std::uint32_t kReadOnlyAttribute = 0x1;
inline constexpr std::uint32_t kHiddenAttribute = 0x2;
inline constexpr std::uint32_t kSystemAttribute = 0x4;
inline constexpr std::uint32_t kFolderAttribute = 0x10;
inline constexpr std::uint32_t kArchiveAttribute = 0x20;
inline constexpr std::uint32_t kNotContentIndexedAttribute = 0x2000;

// What a replaced file keeps of the attributes it had: the marks a player or
// a mod manager may have set, hidden, system, archive and not-indexed. A
// read-only file is refused before; the rest is the file system's own.
std::uint32_t KeptAttributes(std::uint32_t old);

// What stands at `path`, or nothing when nothing does (also when a folder on
// the way is missing). Other errors, a drive not ready for one, are Failures.
std::optional<FileAttributes> LookUpFile(const std::string& path);

// True when a folder stands at `path` (or a link to one); false when nothing
// does, or when the system cannot say.
bool IsFolder(const std::string& path);

inline constexpr std::size_t kWholeFile = std::numeric_limits<std::size_t>::max();

// The bytes of the file at `path`: all of them, or no more than `limit` from
// its start. A short lock by another program is waited out.
std::string ReadFileBytes(const std::string& path, std::size_t limit = kWholeFile);

// The first bytes and the last bytes of the file at `path`, for a file of
// which only those matter: reading costs the same for any size. A file no
// longer than `endLimit` is read whole, as `end`.
struct FileEnds {
  std::string start;        // no more than `startLimit` bytes
  std::string end;          // no more than `endLimit` bytes
  std::uint64_t endOffset;  // where `end` begins in the file; 0 when it is whole
};
FileEnds ReadFileEnds(const std::string& path, std::size_t startLimit, std::size_t endLimit);

// Gives `target` the content `bytes` in one step: they are written to a new
// temporary file beside it, flushed to disk and moved over it. Whenever
// anything fails the target stays byte for byte as it was and no temporary
// file stays behind. A read-only target is refused, as writing it in place
// would be, and so is a folder in its place. Temporary files that an earlier
// run left beside the target, killed while writing it, are removed first;
// short locks by other programs are waited out.
void ReplaceFile(const std::string& target, std::string_view bytes);

class NewFile;

// A replacement of `target` made ready for its final move: the new content
// written to a temporary file beside it and on its way to disk, the target
// found replaceable (no folder, not read-only). FlushToDisk waits until the
// content is on disk; Commit flushes first where nobody did, then moves it
// over the target in one step. A replacement that goes uncommitted removes
// its temporary file. ReplaceFile is one prepared and committed at once.
// Files prepared together before any is flushed go to disk together, which
// costs less than one after the other.
class PreparedReplacement {
 public:
  PreparedReplacement(std::string target, std::string temporary,
                      std::unique_ptr<NewFile> unflushed);
  PreparedReplacement(PreparedReplacement&& other) noexcept;
  PreparedReplacement& operator=(PreparedReplacement&&) = delete;
  ~PreparedReplacement();

  const std::string& Target() const { return target_; }
  void FlushToDisk();
  void Commit();

 private:
  std::string target_;
  std::string temporary_;               // empty once committed
  std::unique_ptr<NewFile> unflushed_;  // open until flushed
};

// Whether a preparation first removes the temporaries an earlier run left
// beside its target: a command that replaces several files in one folder
// removes them once (RemoveLeftoverTemporaries) and prepares without.
enum class Leftovers { kRemove, kRemovedAlready };

PreparedReplacement PrepareReplacement(const std::string& target, std::string_view bytes,
                                       Leftovers leftovers = Leftovers::kRemove);

// A look at the start of a copy's source on the file the copy reads, so
// that the source is opened once: `check` is handed its first `bytes` (all
// of a shorter file) before anything is written, and a Failure it throws
// stops the copy.
struct StartCheck {
  std::size_t bytes = 0;
  std::function<void(std::string_view start)> check;
};

// The bytes of `source`, through a small buffer whatever the size.
PreparedReplacement PrepareCopy(const std::string& source, const std::string& destination,
                                Leftovers leftovers = Leftovers::kRemove,
                                const StartCheck& startCheck = {});

// Removes the temporaries that a run which has ended left beside any of
// `targets`, which lie in one folder: the folder is listed once.
void RemoveLeftoverTemporaries(const std::vector<std::string>& targets);

// The bytes of the file at `path` when it has no more than `limit`, read
// at once without waiting out a short lock; nothing when it has more or
// cannot be read.
std::optional<std::string> ReadSmallFileAtOnce(const std::string& path, std::size_t limit);

// Removes the file at `path`; nothing there is no failure.
void RemoveFile(const std::string& path);

// The process that made `name`, when it is the name of a temporary file that
// ReplaceFile makes for a target named `targetName`; nothing otherwise.
std::optional<unsigned long> TemporaryFileProcess(std::string_view name,
                                                 std::string_view targetName);

// Copies `source` byte for byte over `destination`, replacing it as
// ReplaceFile does, through a small buffer whatever the size.
void CopyWholeFile(const std::string& source, const std::string& destination);

// The two comparisons below read at once, without waiting out a short lock:
// they tell what a failed write left, and the write has waited already.

// True when the file at `path` holds exactly `bytes`; false also when it
// cannot be read.
bool FileHolds(const std::string& path, std::string_view bytes);

// True when both files hold the same bytes, compared a piece at a time;
// false also when either cannot be read.
bool FilesHoldTheSameBytes(const std::string& first, const std::string& second);

// True when a new file can be made in `folder`: tried with one that goes at
// once.
bool CanCreateFilesIn(const std::string& folder);

// The path the system resolves `path` to, for a file or a folder that is
// there: short names made long, symbolic links, junctions and a subst drive
// followed, without "\\?\". Nothing when the system will not say (Wine
// says nothing for a path longer than MAX_PATH).
std::optional<std::string> FinalPath(const std::string& path);

// True when both paths lead to one file, through a link or a second name;
// false when either is missing or cannot be asked.
bool IsSameFile(const std::string& first, const std::string& second);

}  // namespace tidora
