#include <unistd.h>

#include <cstdlib>

#include "platform/system/Environment.h"

namespace tidora {

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

bool RunsAsAdministrator() { return ::geteuid() == 0; }

}  // namespace tidora
