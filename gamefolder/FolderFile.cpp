#include "gamefolder/FolderFile.h"

#include <string_view>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/TextLines.h"

namespace tidora {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool FolderFileExists(const std::string& path) {
  try {
    const auto found = LookUpFile(path);
    return found && !found->isFolder && !found->hidden && !found->system;
  } catch (const Failure&) {
    return false;
  }
}

std::string ReadGameFolder() {
  const std::string bytes = ReadFileBytes(kFolderFileName);
  std::string_view text = bytes;
  const bool utf8 = text.starts_with(kByteOrderMark);
  if (utf8) text.remove_prefix(kByteOrderMark.size());
  const std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) return {};
  return utf8 ? CheckedUtf8(lines.back(), kFolderFileName)
              : FromSystemCodePage(lines.back(), kFolderFileName);
}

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
