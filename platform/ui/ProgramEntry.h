#pragma once

#include <string>

namespace tidora {

// The program itself, which the platform's entry point runs once the process
// is set up; it gives the exit code. The platform only declares it: the
// program defines it, so that no include runs from the platform up.
// `arguments` is the command line after the program's name, in UTF-8.
int RunProgram(const std::string& arguments);

}  // namespace tidora
