#include "gamefolder/FolderFile.h"

#include "platform/CodePage.h"
#include "platform/Failure.h"
#include "platform/Files.h"
#include "platform/TextFile.h"

namespace tidora {

bool FileExists(const std::string& path) {
  try {
    const auto found = LookUpFile(path);
    return found && !found->isFolder && !found->hidden && !found->system;
  } catch (const Failure&) {
    return false;
  }
}

std::string ReadGameFolder() {
  InputTextFile file(kFolderFileName);
  std::string gameFolder;
  while (!file.AtEnd()) gameFolder = file.ReadLine();
  return gameFolder;
}

void WriteGameFolder(const std::string& gameFolder) {
  const TextEncoding encoding = TryToSystemCodePage(gameFolder)
                                    ? TextEncoding::kSystemCodePage
                                    : TextEncoding::kUtf8WithByteOrderMark;
  OutputTextFile file(kFolderFileName, encoding);
  file.PrintLine(gameFolder);
  file.Close();
}

}  // namespace tidora
