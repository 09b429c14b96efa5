#include "bench/BareFileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace tidora::bench {

void WriteFileBare(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".floor.tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw std::runtime_error("open " + temporary);
  const bool ok = ::write(fd, bytes.data(), bytes.size()) ==
                      static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("write " + path);
  }
}

}  // namespace tidora::bench
