#include "platform/system/Failure.h"

#include <utility>

namespace tidora {

Failure::Failure(Operation operation, std::string path, long systemCode,
                 std::string systemMessage)
    : operation_(operation),
      path_(std::move(path)),
      systemCode_(systemCode),
      systemMessage_(std::move(systemMessage)) {}

Failure& Failure::Because(Cause cause) {
  cause_ = cause;
  return *this;
}

Failure ContentFailure(Operation operation, std::string path, Cause cause) {
  return Failure(operation, std::move(path), 0, "").Because(cause);
}

}  // namespace tidora
