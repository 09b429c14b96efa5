#pragma once

#include <string>

namespace tidora {

// The one error type of the program. It says what was being done, to which
// path, and gives the operating system's own code and words for why it failed,
// so that the error box can tell the player something useful.
class Failure {
 public:
  // `operation` is the German past participle the error box uses
  // ("geöffnet", "gelesen", "geschrieben", ...).
  Failure(std::string operation, std::string path, long systemCode,
          std::string systemMessage);

  const std::string& Operation() const { return operation_; }
  const std::string& Path() const { return path_; }
  long SystemCode() const { return systemCode_; }
  const std::string& SystemMessage() const { return systemMessage_; }

 private:
  std::string operation_;
  std::string path_;
  long systemCode_;
  std::string systemMessage_;
};

// The failure of the last system call on this thread (errno or GetLastError).
Failure LastSystemFailure(std::string operation, std::string path);

// The failure for an explicit system error code.
Failure SystemFailure(std::string operation, std::string path, long systemCode);

}  // namespace tidora
