#include "platform/CodePage.h"

#include <algorithm>

#include "platform/Failure.h"
#include "platform/NativeCodePage.h"

namespace tidora {

namespace {

// Every code page Windows or a POSIX locale uses for files is a superset of
// ASCII, and nearly every line the program writes is ASCII.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::optional<std::string> TryToSystemCodePage(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return NativeToSystemCodePage(utf8);
}

std::string ToSystemCodePage(std::string_view utf8, const std::string& path) {
  if (auto converted = TryToSystemCodePage(utf8)) return *std::move(converted);
  throw SystemFailure(Operation::kWrite, path, UnmappableCharacterCode())
      .WithUnmappableText(std::string(utf8));
}

std::string FromSystemCodePage(std::string_view bytes, const std::string& path) {
  if (IsAscii(bytes)) return std::string(bytes);
  if (auto converted = NativeFromSystemCodePage(bytes)) return *std::move(converted);
  throw SystemFailure(Operation::kRead, path, UnmappableCharacterCode());
}

std::string CheckedUtf8(std::string_view bytes, const std::string& path) {
  if (IsAscii(bytes) || IsWellFormedUtf8(bytes)) return std::string(bytes);
  throw SystemFailure(Operation::kRead, path, UnmappableCharacterCode());
}

}  // namespace tidora
