#pragma once

#include <string>

namespace tidora {

// What the program was doing when the system refused; the error box says it
// in the player's words.
enum class Operation {
  kOpen,
  kRead,
  kWrite,
  kReplace,
  kLookUp,
  kCreateWindow,
  kUnexpected,  // a fault of the program itself, not of the system
};

// The one error type of the program. It says what was being done, to which
// path, and gives the operating system's own code and words for why it failed,
// so that the error box can tell the player something useful.
class Failure {
 public:
  Failure(Operation operation, std::string path, long systemCode, std::string systemMessage);

  Operation WhatFailed() const { return operation_; }
  const std::string& Path() const { return path_; }
  long SystemCode() const { return systemCode_; }
  const std::string& SystemMessage() const { return systemMessage_; }

  // Set when a text could not be put into the system's code page: the text.
  const std::string& UnmappableText() const { return unmappableText_; }
  Failure& WithUnmappableText(std::string text);

 private:
  Operation operation_;
  std::string path_;
  long systemCode_;
  std::string systemMessage_;
  std::string unmappableText_;
};

// The failure of the last system call on this thread (errno or GetLastError).
Failure LastSystemFailure(Operation operation, std::string path);

// The failure for an explicit system error code.
Failure SystemFailure(Operation operation, std::string path, long systemCode);

}  // namespace tidora
