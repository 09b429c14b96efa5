#pragma once

#include <string>
#include <string_view>

#include "platform/Files.h"

namespace tidora {

// A text file read line by line. Lines end with CR LF, LF or CR; a last line
// without an end is read all the same. A file that starts with the UTF-8
// byte-order mark is read as UTF-8, any other in the system code page.
class InputTextFile {
 public:
  explicit InputTextFile(std::string path);

  // True once the last line has been read; at once for an empty file.
  bool AtEnd();
  // The next line without its line end, as UTF-8.
  std::string ReadLine();
  // The next line without its line end, as the file holds it.
  std::string ReadLineBytes();

 private:
  bool Fill();

  FileReader reader_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool exhausted_ = false;
  bool utf8_ = false;
};

enum class TextEncoding { kSystemCodePage, kUtf8WithByteOrderMark };

// A text file written line by line, each line ended by CR LF. The file is
// replaced only by Close; a file that is never closed leaves the old content
// in place.
class OutputTextFile {
 public:
  explicit OutputTextFile(std::string path,
                          TextEncoding encoding = TextEncoding::kSystemCodePage);

  void PrintLine(std::string_view text);
  void Close();

 private:
  std::string path_;
  TextEncoding encoding_;
  ReplacementFile file_;
};

}  // namespace tidora
