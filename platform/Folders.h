#pragma once

#include <string>
#include <vector>

namespace tidora {

// The names of the folders directly inside `folder`, neither hidden nor
// system ones, in no particular order. A folder that cannot be listed (a
// drive not ready, say) is a Failure.
std::vector<std::string> ListSubfolders(const std::string& folder);

// The working directory, as the system writes it.
std::string WorkingDirectory();

}  // namespace tidora
