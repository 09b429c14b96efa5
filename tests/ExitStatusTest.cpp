#include "app/ExitStatus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/NativeFiles.h"

namespace tidora {
namespace {

struct StatusCase {
  const char* name;
  WritingOutcome outcome;
  int status;  // as the guide lists it
};

Failure Because(Cause cause) { return ContentFailure(Operation::kRead, "x", cause); }

TEST(ExitStatusTest, EachEndingHasTheStatusTheGuideLists) {
  const Failure refused = SystemFailure(Operation::kReplace, "water.dat", AccessDeniedCode());
  const WaterFilesOutcome unchanged{false, false, refused};
  const std::vector<StatusCase> cases = {
      {"done", Done{}, 0},
      {"nothing changed yet", NothingChangedYet{"."}, 0},
      {"heights", HeightsRefused{"x", HeightTextProblem::kNotANumber, "0", {}}, 3},
      {"no data folder", NoDataFolder{"G", true}, 4},
      {"path.ini without a folder", FailedBeforeWriting{Because(Cause::kNoGameFolder)}, 4},
      {"path.ini too long", FailedBeforeWriting{Because(Cause::kLineTooLong)}, 4},
      {"another Tidora", AnotherTidoraWrites{"G"}, 5},
      {"no Sicherung", NoStockToRestore{".", false, true}, 8},
      {"an empty Sicherung", FailedBeforeWriting{Because(Cause::kEmptyWaterFile)}, 8},
      {"a damaged record", FailedBeforeWriting{Because(Cause::kSicherungRecordDamaged)}, 8},
      {"read-only", FailedBeforeWriting{Because(Cause::kWriteProtected)}, 7},
      {"refused access", WaterFilesStopped{unchanged, "data"}, 7},
      {"administrators only", AdministratorsOnly{unchanged, "data", {}}, 7},
      {"a folder in the way", FailedBeforeWriting{Because(Cause::kFolderInTheWay)}, 9},
      {"a named pipe for a file", FailedBeforeWriting{Because(Cause::kNamedPipe)}, 9},
      {"a device for a file", FailedBeforeWriting{Because(Cause::kDevice)}, 9},
      {"shadows left", ShadowsLeft{}, 10},
  };
  for (const StatusCase& c : cases) {
    EXPECT_EQ(static_cast<int>(ExitStatusOf(c.outcome)), c.status) << c.name;
  }
}

}  // namespace
}  // namespace tidora
