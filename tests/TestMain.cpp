#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
#ifndef _WIN32
  // The POSIX code page is the locale's character set; the tests pin UTF-8 so
  // that they do not depend on the environment they run in.
  std::setlocale(LC_ALL, "C.UTF-8");
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
