#include "app/AboutBox.h"

namespace tidora {

void ShowAbout(MessageBoxes& boxes) {
  boxes.Show(kAboutCredit, kInformationBox, "about Tidora");
}

}  // namespace tidora
