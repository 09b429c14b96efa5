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
      .Because(Cause::kUnmappableText, std::string(utf8));
}

std::string FromSystemCodePage(std::string_view bytes, const std::string& path) {
  if (IsAscii(bytes)) return std::string(bytes);
  if (auto converted = NativeFromSystemCodePage(bytes)) return *std::move(converted);
  throw SystemFailure(Operation::kRead, path, UnmappableCharacterCode());
}

std::string CheckedUtf8(std::string_view bytes, const std::string& path) {
  if (IsUtf8(bytes)) return std::string(bytes);
  throw SystemFailure(Operation::kRead, path, UnmappableCharacterCode());
}

bool IsUtf8(std::string_view bytes) { return IsAscii(bytes) || IsWellFormedUtf8(bytes); }

std::string FromUtf16(std::string_view bytes, ByteOrder order, const std::string& path) {
  const auto unit = [&](std::size_t at) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return order == ByteOrder::kLittleEndian ? char32_t(first | second << 8)
                                             : char32_t(second | first << 8);
  };
  const auto unreadable = [&] {
    return SystemFailure(Operation::kRead, path, UnmappableCharacterCode());
  };
  if (bytes.size() % 2 != 0) throw unreadable();
  std::string utf8;
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    char32_t code = unit(at);
    if (code >= 0xDC00 && code <= 0xDFFF) throw unreadable();
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (at + 2 >= bytes.size()) throw unreadable();
      const char32_t low = unit(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) throw unreadable();
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    if (code < 0x80) {
      utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
      utf8 += static_cast<char>(0xC0 | code >> 6);
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      utf8 += static_cast<char>(0xE0 | code >> 12);
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | code >> 18);
      utf8 += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

}  // namespace tidora
