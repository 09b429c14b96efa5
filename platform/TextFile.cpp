#include "platform/TextFile.h"

#include <utility>

#include "platform/CodePage.h"

namespace tidora {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kReadChunk = 16 * 1024;

}  // namespace

InputTextFile::InputTextFile(std::string path) : reader_(std::move(path)) {
  while (buffer_.size() < kByteOrderMark.size() && Fill()) {
  }
  if (std::string_view(buffer_).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    utf8_ = true;
    position_ = kByteOrderMark.size();
  }
}

bool InputTextFile::Fill() {
  if (exhausted_) return false;
  buffer_.erase(0, position_);
  position_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kReadChunk);
  const std::size_t got = reader_.Read(buffer_.data() + kept, kReadChunk);
  buffer_.resize(kept + got);
  if (got == 0) exhausted_ = true;
  return got != 0;
}

bool InputTextFile::AtEnd() {
  while (position_ == buffer_.size()) {
    if (!Fill()) return true;
  }
  return false;
}

std::string InputTextFile::ReadLineBytes() {
  std::size_t end = buffer_.find_first_of("\r\n", position_);
  // Read on while the line end is not in the buffer yet, or while a CR ends
  // the buffer and the LF that may belong to it is still in the file.
  while (end == std::string::npos ||
         (buffer_[end] == '\r' && end + 1 == buffer_.size() && !exhausted_)) {
    const bool more = Fill();
    end = buffer_.find_first_of("\r\n", position_);
    if (!more) break;
  }
  if (end == std::string::npos) end = buffer_.size();
  std::string line = buffer_.substr(position_, end - position_);
  position_ = end;
  if (position_ < buffer_.size() && buffer_[position_] == '\r') {
    ++position_;
    if (position_ < buffer_.size() && buffer_[position_] == '\n') ++position_;
  } else if (position_ < buffer_.size() && buffer_[position_] == '\n') {
    ++position_;
  }
  return line;
}

std::string InputTextFile::ReadLine() {
  const std::string bytes = ReadLineBytes();
  return utf8_ ? FromUtf8(bytes, reader_.Path()) : FromSystemCodePage(bytes, reader_.Path());
}

OutputTextFile::OutputTextFile(std::string path, TextEncoding encoding)
    : path_(std::move(path)), encoding_(encoding), file_(path_) {
  if (encoding_ == TextEncoding::kUtf8WithByteOrderMark) file_.Write(kByteOrderMark);
}

void OutputTextFile::PrintLine(std::string_view text) {
  if (encoding_ == TextEncoding::kUtf8WithByteOrderMark) {
    file_.Write(FromUtf8(text, path_));
  } else {
    file_.Write(ToSystemCodePage(text, path_));
  }
  file_.Write("\r\n");
}

void OutputTextFile::Close() { file_.Commit(); }

}  // namespace tidora
