#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tidora {

// Paths are UTF-8 texts with backslashes as separators, as the game folder
// and the program's own suffixes are written.

struct FileAttributes {
  bool isFolder = false;
  bool hidden = false;
  bool system = false;
  bool readOnly = false;
};

// What stands at `path`, or nothing when nothing does (also when a folder on
// the way is missing). Other errors, a drive not ready for one, are Failures.
std::optional<FileAttributes> LookUpFile(const std::string& path);

// An existing file opened for reading bytes; closed when it goes.
class FileReader {
 public:
  explicit FileReader(std::string path);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Up to `size` bytes; 0 at the end of the file.
  std::size_t Read(char* buffer, std::size_t size);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  intptr_t handle_;
};

// A new content for `target`, written to a temporary file beside it and moved
// over it in one step by Commit. Until then, and whenever anything fails, the
// target stays byte for byte as it was; a temporary file never stays behind.
// A read-only target is refused, as writing it in place would be.
class ReplacementFile {
 public:
  explicit ReplacementFile(std::string target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Buffered: most calls make no system call.
  void Write(std::string_view bytes);
  void Commit();

 private:
  void Flush();
  void Discard() noexcept;

  std::string target_;
  std::string temporary_;
  intptr_t handle_;
  std::string pending_;
  bool committed_ = false;
};

// Copies `source` byte for byte over `destination`, replacing it safely.
void CopyWholeFile(const std::string& source, const std::string& destination);

}  // namespace tidora
