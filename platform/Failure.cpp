#include "platform/Failure.h"

#include <utility>

namespace tidora {

Failure::Failure(Operation operation, std::string path, long systemCode,
                 std::string systemMessage)
    : operation_(operation),
      path_(std::move(path)),
      systemCode_(systemCode),
      systemMessage_(std::move(systemMessage)) {}

Failure& Failure::Because(Cause cause, std::string detail) {
  cause_ = cause;
  detail_ = std::move(detail);
  return *this;
}

}  // namespace tidora
