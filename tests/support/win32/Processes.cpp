#include "support/Processes.h"

#include <windows.h>

namespace tidora::testing {

unsigned long ThisProcessId() { return GetCurrentProcessId(); }

}  // namespace tidora::testing
