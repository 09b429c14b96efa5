#include "platform/Files.h"

namespace tidora {

void CopyWholeFile(const std::string& source, const std::string& destination) {
  FileReader reader(source);
  ReplacementFile copy(destination);
  char chunk[64 * 1024];
  while (std::size_t got = reader.Read(chunk, sizeof chunk)) {
    copy.Write(std::string_view(chunk, got));
  }
  copy.Commit();
}

}  // namespace tidora
