#include "app/ExitStatus.h"

#include "app/Overloaded.h"
#include "platform/system/HeldFiles.h"
#include "platform/system/NativeFiles.h"

namespace tidora {

namespace {

ExitStatus OfStopped(const WaterFilesOutcome& files) {
  return files.failure ? ExitStatusOf(*files.failure) : ExitStatus::kWriteFailed;
}

}  // namespace

ExitStatus ExitStatusOf(const Failure& failure) {
  switch (failure.WhyFailed()) {
    case Cause::kNoGameFolder:
    case Cause::kControlCharacter:
    case Cause::kLineTooLong:
    case Cause::kPathIniGone:
      return ExitStatus::kNoGameFolder;
    case Cause::kEmptyWaterFile:
    case Cause::kOwnWaterAsStock:
    case Cause::kSicherungRecordDamaged:
      return ExitStatus::kSicherung;
    case Cause::kWriteProtected:
      return ExitStatus::kNoRights;
    case Cause::kSystem:
    case Cause::kFolderInTheWay:
    case Cause::kReparsePoint:
    case Cause::kSecondName:
    case Cause::kNamedPipe:
    case Cause::kDevice:
      break;
  }
  if (failure.WhatFailed() == Operation::kUnexpected) return ExitStatus::kUnexpected;
  if (failure.WhyFailed() == Cause::kSystem) {
    const LockCode code = LockCodeOf(failure.SystemCode());
    if (code == LockCode::kInUse || code == LockCode::kRangeLocked) return ExitStatus::kHeldFile;
  }
  // Windows refuses the move over a file another program holds for access,
  // as it does for want of a right: what opening it for deletion meets
  // tells them apart.
  if (IsRefusedAccess(failure) && failure.WhatFailed() == Operation::kReplace &&
      WhyRefusedAt(FileStep::kMoveOver, failure) == WhyRefused::kHeld) {
    return ExitStatus::kHeldFile;
  }
  if (IsRefusedAccess(failure) || IsWriteProtectedMedium(failure)) return ExitStatus::kNoRights;
  return ExitStatus::kWriteFailed;
}

ExitStatus ExitStatusOf(const WritingOutcome& outcome) {
  return std::visit(
      Overloaded{
          [](const Done&) { return ExitStatus::kDone; },
          [](const NothingChangedYet&) { return ExitStatus::kDone; },
          [](const HeightsRefused&) { return ExitStatus::kBadHeights; },
          [](const NoDataFolder&) { return ExitStatus::kNoGameFolder; },
          [](const AnotherTidoraWrites&) { return ExitStatus::kAnotherTidora; },
          [](const NoStockToRestore&) { return ExitStatus::kSicherung; },
          [](const FailedBeforeWriting& failed) { return ExitStatusOf(failed.failure); },
          [](const WaterFilesStopped& stopped) { return OfStopped(stopped.files); },
          [](const ShadowsLeft&) { return ExitStatus::kShadowsLeft; },
          [](const AdministratorsOnly&) { return ExitStatus::kNoRights; },
      },
      outcome);
}

}  // namespace tidora
