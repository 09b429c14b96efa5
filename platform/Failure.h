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

// Why it failed, where the system's own words are not the whole story.
enum class Cause {
  kSystem,            // the system's code and message say it
  kUnmappableText,    // a text the system's code page cannot hold; Detail() is the text
  kControlCharacter,  // a file names a path with a control character in it
  kNoGameFolder,      // path.ini names no game folder
  kFolderInTheWay,    // a folder stands where a file is to be read or written
  kEmptyFile,         // a file that must have content is empty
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

  Cause WhyFailed() const { return cause_; }
  const std::string& Detail() const { return detail_; }
  Failure& Because(Cause cause, std::string detail = {});

 private:
  Operation operation_;
  std::string path_;
  long systemCode_;
  std::string systemMessage_;
  Cause cause_ = Cause::kSystem;
  std::string detail_;
};

// The failure of the last system call on this thread (errno or GetLastError).
Failure LastSystemFailure(Operation operation, std::string path);

// The failure for an explicit system error code.
Failure SystemFailure(Operation operation, std::string path, long systemCode);

}  // namespace tidora
