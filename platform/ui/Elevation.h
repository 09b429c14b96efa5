#pragma once

#include <string>
#include <vector>

namespace tidora {

// Starting this program once more with administrator rights; Windows asks
// the player first (UAC). The windows implement it, tests record it.
class Elevation {
 public:
  enum class Outcome {
    kStarted,
    kDeclined,  // the player said no to Windows' question
  };

  virtual ~Elevation() = default;
  // This program's own exe with `arguments`, in `workingFolder`; a Failure
  // when it could not be started.
  virtual Outcome StartAsAdministrator(const std::vector<std::string>& arguments,
                                       const std::string& workingFolder) = 0;
};

// The system's: ShellExecuteEx with the verb "runas", tied to the
// program's active window.
class WindowsElevation : public Elevation {
 public:
  Outcome StartAsAdministrator(const std::vector<std::string>& arguments,
                               const std::string& workingFolder) override;
};

}  // namespace tidora
