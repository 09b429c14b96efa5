#include "gamefolder/DriveText.h"

#include <cctype>

namespace tidora {

std::string DriveText(char letter, const std::string& label) {
  std::string text = {static_cast<char>(std::tolower(static_cast<unsigned char>(letter))), ':'};
  if (!label.empty()) text += " [" + label + "]";
  return text;
}

std::string DriveOf(const std::string& textOrPath) {
  std::string drive = textOrPath.substr(0, 2);
  if (!drive.empty()) drive[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
  return drive;
}

}  // namespace tidora
