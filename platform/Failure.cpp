#include "platform/Failure.h"

#include <utility>

namespace tidora {

Failure::Failure(std::string operation, std::string path, long systemCode,
                 std::string systemMessage)
    : operation_(std::move(operation)),
      path_(std::move(path)),
      systemCode_(systemCode),
      systemMessage_(std::move(systemMessage)) {}

}  // namespace tidora
