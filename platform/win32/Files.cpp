#include <windows.h>

#include <utility>

#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/win32/WideText.h"

namespace tidora {

namespace {

constexpr std::size_t kWriteBuffer = 64 * 1024;

HANDLE Handle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
intptr_t Stored(HANDLE handle) { return reinterpret_cast<intptr_t>(handle); }

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000
                                                  : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool IsNothingThere(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

std::optional<FileAttributes> LookUpFile(const std::string& path) {
  const DWORD found = GetFileAttributesW(WidePath(path).c_str());
  if (found == INVALID_FILE_ATTRIBUTES) {
    if (IsNothingThere(GetLastError())) return std::nullopt;
    throw LastSystemFailure("gefunden", path);
  }
  FileAttributes attributes;
  attributes.isFolder = (found & FILE_ATTRIBUTE_DIRECTORY) != 0;
  attributes.hidden = (found & FILE_ATTRIBUTE_HIDDEN) != 0;
  attributes.system = (found & FILE_ATTRIBUTE_SYSTEM) != 0;
  attributes.readOnly = (found & FILE_ATTRIBUTE_READONLY) != 0;
  return attributes;
}

FileReader::FileReader(std::string path) : path_(std::move(path)), handle_(0) {
  const HANDLE file =
      CreateFileW(WidePath(path_).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw LastSystemFailure("geöffnet", path_);
  handle_ = Stored(file);
}

FileReader::~FileReader() { CloseHandle(Handle(handle_)); }

std::size_t FileReader::Read(char* buffer, std::size_t size) {
  const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(Handle(handle_), buffer, chunk, &got, nullptr)) {
    throw LastSystemFailure("gelesen", path_);
  }
  return got;
}

ReplacementFile::ReplacementFile(std::string target)
    : target_(std::move(target)), handle_(Stored(INVALID_HANDLE_VALUE)) {
  const DWORD existing = GetFileAttributesW(WidePath(target_).c_str());
  if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY) &&
      !(existing & FILE_ATTRIBUTE_DIRECTORY)) {
    throw SystemFailure("ersetzt", target_, ERROR_ACCESS_DENIED);
  }
  // Beside the target, so that the final move stays on one volume.
  const std::string stem = target_ + ".tidora-" + std::to_string(GetCurrentProcessId()) + "-";
  for (int attempt = 0; Handle(handle_) == INVALID_HANDLE_VALUE; ++attempt) {
    temporary_ = stem + std::to_string(attempt) + ".tmp";
    const HANDLE file = CreateFileW(WidePath(temporary_).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = Stored(file);
    } else if (GetLastError() != ERROR_FILE_EXISTS || attempt == 99) {
      throw LastSystemFailure("geschrieben", target_);
    }
  }
  pending_.reserve(kWriteBuffer);
}

ReplacementFile::~ReplacementFile() {
  if (!committed_) Discard();
}

void ReplacementFile::Write(std::string_view bytes) {
  if (pending_.size() + bytes.size() > kWriteBuffer) Flush();
  if (bytes.size() >= kWriteBuffer) {
    if (!WriteAll(Handle(handle_), bytes)) throw LastSystemFailure("geschrieben", target_);
    return;
  }
  pending_.append(bytes);
}

void ReplacementFile::Flush() {
  if (!WriteAll(Handle(handle_), pending_)) throw LastSystemFailure("geschrieben", target_);
  pending_.clear();
}

void ReplacementFile::Commit() {
  Flush();
  if (!FlushFileBuffers(Handle(handle_))) throw LastSystemFailure("geschrieben", target_);
  const HANDLE file = Handle(handle_);
  handle_ = Stored(INVALID_HANDLE_VALUE);
  if (!CloseHandle(file)) throw LastSystemFailure("geschrieben", target_);
  if (!MoveFileExW(WidePath(temporary_).c_str(), WidePath(target_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    throw LastSystemFailure("ersetzt", target_);
  }
  committed_ = true;
}

void ReplacementFile::Discard() noexcept {
  if (Handle(handle_) != INVALID_HANDLE_VALUE) CloseHandle(Handle(handle_));
  handle_ = Stored(INVALID_HANDLE_VALUE);
  if (!temporary_.empty()) DeleteFileW(WidePath(temporary_).c_str());
}

}  // namespace tidora
