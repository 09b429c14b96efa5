// What only POSIX can make of a replaced file: its permission bits.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/system/Files.h"
#include "support/NamedCases.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

struct ModeCase : testing::NamedCase {
  mode_t mode;
};

class KeptPermissionsTest : public ::testing::TestWithParam<ModeCase> {};

// The new file is made with the permissions a new file gets here; the
// replaced file's own, which a player or an installer chose, must stay.
TEST_P(KeptPermissionsTest, AReplacedFileKeepsItsPermissions) {
  ScratchFolder scratch;
  WriteBytes("water.dat", "old");
  ASSERT_EQ(::chmod("water.dat", GetParam().mode), 0);
  ReplaceFile("water.dat", "new");
  EXPECT_EQ(ReadBytes("water.dat"), "new");
  struct stat info {};
  ASSERT_EQ(::stat("water.dat", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, KeptPermissionsTest,
                         ::testing::Values(ModeCase{"OwnerOnly", 0600},
                                           ModeCase{"GroupMayWrite", 0664},
                                           ModeCase{"OthersMayNotRead", 0640},
                                           ModeCase{"Executable", 0755}),
                         testing::kCaseName);

}  // namespace
}  // namespace tidora
