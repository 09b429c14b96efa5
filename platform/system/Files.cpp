#include "platform/system/Files.h"

#include <algorithm>
#include <utility>

#include "platform/system/Failure.h"
#include "platform/system/NativeFiles.h"
#include "platform/system/WindowsPaths.h"
#include "platform/system/ShortLocks.h"

namespace tidora {

namespace {

// Every file read here is small; a piece at a time keeps a huge one from
// being read past the limit.
constexpr std::size_t kReadChunk = 64 * 1024;

// Taken names are skipped; so many in a row means something else is wrong.
constexpr int kTemporaryNameAttempts = 100;
constexpr std::string_view kTemporaryInfix = ".tidora-";
constexpr std::string_view kTemporarySuffix = ".tmp";

bool IsFolder(const std::string& path) {
  try {
    const auto found = LookUpFile(path);
    return found && found->isFolder;
  } catch (const Failure&) {
    return false;
  }
}

Failure FolderInTheWay(Operation operation, const std::string& path) {
  return SystemFailure(operation, path, AccessDeniedCode()).Because(Cause::kFolderInTheWay);
}

std::string ReadUpTo(const std::string& path, std::size_t limit) {
  FileToRead file(path);
  std::string bytes;
  while (bytes.size() < limit) {
    const std::size_t had = bytes.size();
    bytes.resize(had + std::min(kReadChunk, limit - had));
    const std::size_t got = file.ReadSome(bytes.data() + had, bytes.size() - had);
    bytes.resize(had + got);
    if (got == 0) break;
  }
  return bytes;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

void RemoveLeftoverTemporaries(const std::string& target) {
  const auto [folder, name] = FolderAndName(target);
  std::vector<std::string> names;
  try {
    names = FileNamesStartingWith(folder, name + std::string(kTemporaryInfix));
  } catch (const Failure&) {
    return;  // the write that follows reports what is wrong with the folder
  }
  for (const std::string& leftover : names) {
    if (IsLeftoverTemporaryOf(leftover, name)) DeleteQuietly(InFolder(folder, leftover));
  }
}

// The temporary file beside the target, removed when it goes unless it was
// moved over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    // Beside the target, so that the final move stays on one volume.
    const std::string stem = target + std::string(kTemporaryInfix) +
                             std::to_string(CurrentProcessId()) + "-";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      path_ = stem + std::to_string(attempt) + std::string(kTemporarySuffix);
      RetryShortLocks([&] {
        if (auto created = NewFile::Create(path_, target)) file_.emplace(std::move(*created));
      });
      if (file_) return;
    }
    path_.clear();
    throw SystemFailure(Operation::kWrite, target, AlreadyExistsCode());
  }
  ~TemporaryFile() {
    file_.reset();
    if (!path_.empty()) DeleteQuietly(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  NewFile& File() { return *file_; }

  void MoveOver(const std::string& target) {
    file_.reset();
    RetryShortLocks([&] { tidora::MoveOver(path_, target); });
    path_.clear();
  }

 private:
  std::string path_;
  std::optional<NewFile> file_;
};

}  // namespace

bool IsLeftoverTemporaryOf(std::string_view name, std::string_view targetName) {
  // "water.dat.tidora-784-0.tmp": the target's name, the process and the try.
  if (!name.starts_with(targetName)) return false;
  name.remove_prefix(targetName.size());
  if (!name.starts_with(kTemporaryInfix) || !name.ends_with(kTemporarySuffix)) return false;
  name.remove_prefix(kTemporaryInfix.size());
  name.remove_suffix(kTemporarySuffix.size());
  const std::size_t dash = name.find('-');
  return dash != std::string_view::npos && IsDigits(name.substr(0, dash)) &&
         IsDigits(name.substr(dash + 1));
}

std::string ReadFileBytes(const std::string& path, std::size_t limit) {
  std::string bytes;
  RetryShortLocks([&] {
    try {
      bytes = ReadUpTo(path, limit);
    } catch (const Failure& failure) {
      // Windows denies a folder opened as a file as it denies a short lock,
      // but a folder does not go away by waiting.
      if (IsFolder(path)) throw FolderInTheWay(failure.WhatFailed(), path);
      throw;
    }
  });
  return bytes;
}

void ReplaceFile(const std::string& target, std::string_view bytes) {
  const auto existing = LookUpFile(target);
  if (existing && existing->isFolder) throw FolderInTheWay(Operation::kWrite, target);
  if (existing && existing->readOnly) {
    throw SystemFailure(Operation::kReplace, target, AccessDeniedCode());
  }
  RemoveLeftoverTemporaries(target);
  TemporaryFile temporary(target);
  temporary.File().WriteAll(bytes);
  temporary.File().FlushToDisk();
  temporary.File().Close();
  temporary.MoveOver(target);
}

void CopyWholeFile(const std::string& source, const std::string& destination) {
  ReplaceFile(destination, ReadFileBytes(source));
}

}  // namespace tidora
