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

void WriteTwoFilesBare(const std::string& first, const std::string& second,
                       std::string_view bytes) {
  const std::string paths[] = {first, second};
  int fds[2] = {-1, -1};
  bool ok = true;
  for (int i = 0; i < 2; ++i) {
    const std::string temporary = paths[i] + ".floor.tmp";
    fds[i] = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    ok = ok && fds[i] >= 0 &&
         ::write(fds[i], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
         ::sync_file_range(fds[i], 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
  }
  for (const int fd : fds) ok = ok && ::fsync(fd) == 0;
  for (const int fd : fds) {
    if (fd >= 0) ::close(fd);
  }
  for (const std::string& path : paths) {
    ok = ok && std::rename((path + ".floor.tmp").c_str(), path.c_str()) == 0;
  }
  if (!ok) throw std::runtime_error("write " + first + " and " + second);
}

}  // namespace tidora::bench
