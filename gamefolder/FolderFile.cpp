#include "gamefolder/FolderFile.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/TextLines.h"

namespace tidora {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

}  // namespace

bool FolderFileExists(const std::string& path) {
  try {
    const auto found = LookUpFile(path);
    return found && !found->isFolder && !found->hidden && !found->system;
  } catch (const Failure&) {
    return false;
  }
}

std::string GameFolderFromFolderFile(std::string_view bytes) {
  std::string text;
  if (bytes.starts_with(kUtf16LittleEndianMark)) {
    text = FromUtf16(bytes.substr(2), ByteOrder::kLittleEndian, kFolderFileName);
  } else if (bytes.starts_with(kUtf16BigEndianMark)) {
    text = FromUtf16(bytes.substr(2), ByteOrder::kBigEndian, kFolderFileName);
  } else if (bytes.starts_with(kByteOrderMark)) {
    text = CheckedUtf8(bytes.substr(kByteOrderMark.size()), kFolderFileName);
  } else if (IsUtf8(bytes)) {
    text = std::string(bytes);
  } else {
    text = FromSystemCodePage(bytes, kFolderFileName);
  }
  const std::vector<std::string_view> lines = SplitLines(text);
  const std::string_view folder = lines.empty() ? std::string_view() : lines.back();
  const auto unusable = [](Cause cause) {
    return Failure(Operation::kRead, kFolderFileName, 0, "").Because(cause);
  };
  if (folder.empty()) throw unusable(Cause::kNoGameFolder);
  const bool control = std::any_of(folder.begin(), folder.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (control) throw unusable(Cause::kControlCharacter);
  return std::string(folder);
}

std::string ReadGameFolder() { return GameFolderFromFolderFile(ReadFileBytes(kFolderFileName)); }

void WriteGameFolder(const std::string& gameFolder) {
  std::string bytes;
  if (auto inCodePage = TryToSystemCodePage(gameFolder)) {
    bytes = *std::move(inCodePage);
  } else {
    bytes = std::string(kByteOrderMark) + CheckedUtf8(gameFolder, kFolderFileName);
  }
  ReplaceFile(kFolderFileName, bytes + "\r\n");
}

}  // namespace tidora
