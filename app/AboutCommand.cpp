#include "app/Commands.h"
#include "app/Messages.h"

namespace tidora {

void ShowAbout(MessageBoxes& boxes) {
  boxes.Show(kAboutCredit, BoxKind::kInformation, kAboutTitle);
}

}  // namespace tidora
