#include "gamefolder/PathIni.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/system/CodePage.h"
#include "platform/system/Failure.h"
#include "platform/system/Files.h"
#include "platform/system/TextLines.h"

namespace tidora {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace

bool PathIniExists(const std::string& path) {
  try {
    const auto found = LookUpFile(path);
    return found && !found->isFolder && !found->hidden && !found->system;
  } catch (const Failure&) {
    return false;
  }
}

std::string GameFolderFromPathIni(std::string_view bytes) {
  std::string text;
  if (bytes.starts_with(kUtf16LittleEndianMark)) {
    text = FromUtf16(bytes.substr(2), ByteOrder::kLittleEndian, kPathIniName);
  } else if (bytes.starts_with(kUtf16BigEndianMark)) {
    text = FromUtf16(bytes.substr(2), ByteOrder::kBigEndian, kPathIniName);
  } else if (bytes.starts_with(kByteOrderMark)) {
    text = CheckedUtf8(bytes.substr(kByteOrderMark.size()), kPathIniName);
  } else if (IsUtf8(bytes)) {
    text = std::string(bytes);
  } else {
    text = FromSystemCodePage(bytes, kPathIniName);
  }
  const std::vector<std::string_view> lines = SplitLines(text);
  const std::string_view folder = lines.empty() ? std::string_view() : lines.back();
  if (folder.empty()) throw ContentFailure(Operation::kRead, kPathIniName, kNoGameFolder);
  const bool control = std::any_of(folder.begin(), folder.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (control) throw ContentFailure(Operation::kRead, kPathIniName, kControlCharacter);
  return std::string(folder);
}

std::string ReadGameFolder() { return GameFolderFromPathIni(ReadFileBytes(kPathIniName)); }

void WriteGameFolder(const std::string& gameFolder) {
  std::string bytes;
  if (auto inCodePage = TryToSystemCodePage(gameFolder)) {
    bytes = *std::move(inCodePage);
  } else {
    bytes = std::string(kByteOrderMark) + CheckedUtf8(gameFolder, kPathIniName);
  }
  ReplaceFile(kPathIniName, bytes + "\r\n");
}

}  // namespace tidora
