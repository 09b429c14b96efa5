// An attempt at a path is made as the path is written, and only where that
// finds nothing there once more with each name in the case it has on disk:
// the paths each attempt was handed, as lstat finds them.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/PosixPath_posix.h"
#include "support/NamedCases.h"
#include "support/ScratchFolder.h"

namespace tidora {
namespace {

namespace fs = std::filesystem;

struct AttemptCase : testing::NamedCase {
  const char* asked;                 // below the scratch folder, Windows' way
  std::vector<const char*> handed;   // each attempt's path below it
  bool found;
  int error;                         // errno after a failed one
};

class TriedAtPosixPathTest : public ::testing::TestWithParam<AttemptCase> {
 protected:
  testing::ScratchFolder scratch;
};

TEST_P(TriedAtPosixPathTest, AttemptsAsWrittenThenAsOnDisk) {
  const AttemptCase& c = GetParam();
  fs::create_directories(scratch.Path() / "GTA" / "Data");
  testing::WriteBytes(scratch.Path() / "GTA" / "Data" / "WATER.DAT", "x");
  testing::WriteBytes(scratch.Path() / "GTA" / "gta_sa.exe", "x");
  const std::string root = scratch.Path().string() + "/";
  std::vector<std::string> handed;
  const bool found = TriedAtPosixPath(root + c.asked, [&](const std::string& path) {
    handed.push_back(path.substr(root.size()));
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  });
  const int error = errno;
  EXPECT_EQ(found, c.found);
  if (!c.found) {
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(handed, std::vector<std::string>(c.handed.begin(), c.handed.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TriedAtPosixPathTest,
    ::testing::Values(
        AttemptCase{{"ThereAsWritten"}, "GTA\\Data\\WATER.DAT", {"GTA/Data/WATER.DAT"}, true, 0},
        AttemptCase{{"ThereInAnotherCase"},
                    "GTA\\data\\water.dat",
                    {"GTA/data/water.dat", "GTA/Data/WATER.DAT"},
                    true,
                    0},
        AttemptCase{{"NewNameInAFolderOfAnotherCase"},
                    "GTA\\data\\neu.tmp",
                    {"GTA/data/neu.tmp", "GTA/Data/neu.tmp"},
                    false,
                    ENOENT},
        AttemptCase{{"NowhereInAnyCase"}, "GTA\\Data\\fehlt.dat", {"GTA/Data/fehlt.dat"}, false,
                    ENOENT},
        AttemptCase{{"AFileOnTheWay"}, "GTA\\gta_sa.exe\\data", {"GTA/gta_sa.exe/data"}, false,
                    ENOTDIR}),
    testing::kCaseName);

}  // namespace
}  // namespace tidora
