#include <windows.h>

#include "platform/CodePage.h"
#include "platform/NativeCodePage.h"
#include "platform/win32/WideText.h"

namespace tidora {

namespace {

std::optional<std::wstring> StrictWideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(),
                      length);
  return wide;
}

}  // namespace

std::optional<std::string> NativeToSystemCodePage(std::string_view utf8) {
  const auto wide = StrictWideFromUtf8(utf8);
  if (!wide) return std::nullopt;
  if (GetACP() == CP_UTF8) return std::string(utf8);
  const int size = static_cast<int>(wide->size());
  BOOL usedDefault = FALSE;
  // No best fit: "Ł" must not quietly become "L" in a path.
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(),
                                         size, nullptr, 0, nullptr, &usedDefault);
  if (length == 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(), size, bytes.data(),
                      length, nullptr, &usedDefault);
  return bytes;
}

std::optional<std::string> NativeFromSystemCodePage(std::string_view bytes) {
  if (GetACP() == CP_UTF8) {
    if (!IsUtf8(bytes)) return std::nullopt;
    return std::string(bytes);
  }
  const int size = static_cast<int>(bytes.size());
  const int length =
      MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                      length);
  return Utf8FromWide(wide);
}

long UnmappableCharacterCode() { return ERROR_NO_UNICODE_TRANSLATION; }

}  // namespace tidora
