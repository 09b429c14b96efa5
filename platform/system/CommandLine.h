#pragma once

#include <string>
#include <vector>

namespace tidora {

// A Windows program gets its arguments as one line and splits it itself, by
// the rules of CommandLineToArgvW and the C runtime: spaces and tabs part
// them, quotes group, and backslashes escape only before a quote.

// The line that a Windows program splits back into exactly `arguments`.
std::string CommandLineOf(const std::vector<std::string>& arguments);

// The arguments in `line`, the part of a command line after the program's
// name, split by those rules.
std::vector<std::string> ArgumentsOf(const std::string& line);

}  // namespace tidora
