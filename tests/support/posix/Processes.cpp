#include "support/Processes.h"

#include <unistd.h>

namespace tidora::testing {

unsigned long ThisProcessId() { return static_cast<unsigned long>(getpid()); }

}  // namespace tidora::testing
