#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Failure.h"

namespace tidora {

Failure SystemFailure(std::string operation, std::string path, long systemCode) {
  char text[256] = {};
  // GNU strerror_r may return a static text instead of filling the buffer.
  const char* message = strerror_r(static_cast<int>(systemCode), text, sizeof text);
  return Failure(std::move(operation), std::move(path), systemCode, message);
}

Failure LastSystemFailure(std::string operation, std::string path) {
  return SystemFailure(std::move(operation), std::move(path), errno);
}

}  // namespace tidora
