#pragma once

namespace tidora::testing {

// The system's number of the test program's own process.
unsigned long ThisProcessId();

}  // namespace tidora::testing
