#include <utility>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/NativeFiles.h"

namespace tidora {

namespace {

// Taken names are skipped; so many in a row means something else is wrong.
constexpr int kTemporaryNameAttempts = 100;

// The temporary file beside the target, removed when it goes unless it was
// moved over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target) {
    // Beside the target, so that the final move stays on one volume.
    const std::string stem =
        target + ".tidora-" + std::to_string(CurrentProcessId()) + "-";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      path_ = stem + std::to_string(attempt) + ".tmp";
      if (auto created = NewFile::Create(path_, target)) {
        file_.emplace(std::move(*created));
        return;
      }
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
    tidora::MoveOver(path_, target);
    path_.clear();
  }

 private:
  std::string path_;
  std::optional<NewFile> file_;
};

}  // namespace

void ReplaceFile(const std::string& target, std::string_view bytes) {
  const auto existing = LookUpFile(target);
  if (existing && !existing->isFolder && existing->readOnly) {
    throw SystemFailure(Operation::kReplace, target, AccessDeniedCode());
  }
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
