#include "platform/Failure.h"

#include <utility>

namespace tidora {

Failure::Failure(Operation operation, std::string path, long systemCode,
                 std::string systemMessage)
    : operation_(operation),
      path_(std::move(path)),
      systemCode_(systemCode),
      systemMessage_(std::move(systemMessage)) {}

Failure& Failure::WithUnmappableText(std::string text) {
  unmappableText_ = std::move(text);
  return *this;
}

}  // namespace tidora
