#pragma once

#include <filesystem>
#include <string>

namespace tidora::testing {

// A fresh empty folder that is the working directory while it lives; the
// old working directory comes back and the folder goes when it is destroyed.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8(const std::filesystem::path& path);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

// Files in a folder, sorted by name: shows a temporary file left behind.
std::string ListFolder(const std::filesystem::path& folder);

// Makes `path` read-only (the read-only attribute on Windows).
void MakeReadOnly(const std::filesystem::path& path);

}  // namespace tidora::testing
