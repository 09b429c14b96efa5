#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/system/Failure.h"
#include "platform/ui/Elevation.h"
#include "platform/ui/MessageBoxes.h"

namespace tidora::testing {

struct ShownBox {
  std::string prompt;
  BoxKind kind;
  std::string title;
};

// Stands in for the windows' message boxes and keeps what was shown; a
// question is answered with `answer`.
class RecordedBoxes : public MessageBoxes {
 public:
  void Show(const std::string& prompt, BoxKind kind, const std::string& title) override {
    shown.push_back({prompt, kind, title});
  }
  bool AskBeforeElevating(const ElevationQuestion& question) override {
    asked.push_back(question);
    return answer;
  }
  std::vector<ShownBox> shown;
  std::vector<ElevationQuestion> asked;
  bool answer = false;
};

struct StartedCopy {
  std::vector<std::string> arguments;
  std::string workingFolder;
};

// Stands in for Windows' elevation: keeps what would have been started and
// answers with `outcome`, or throws `failure`.
class RecordedElevation : public Elevation {
 public:
  Outcome StartAsAdministrator(const std::vector<std::string>& arguments,
                               const std::string& workingFolder) override {
    started.push_back({arguments, workingFolder});
    if (failure) throw *failure;
    return outcome;
  }
  std::vector<StartedCopy> started;
  Outcome outcome = Outcome::kStarted;
  std::optional<Failure> failure;
};

}  // namespace tidora::testing
