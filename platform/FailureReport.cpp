#include "platform/FailureReport.h"

namespace tidora {

std::string DescribeFailure(const Failure& failure) {
  return "„" + failure.Path() + "“ konnte nicht " + failure.Operation() +
         " werden:\n" + failure.SystemMessage();
}

void ShowError(MessageBoxes& boxes, const std::string& prompt) {
  boxes.Show(prompt, kErrorBox, "Fehler");
}

}  // namespace tidora
