#include "app/TellThePlayer.h"

#include "app/Messages.h"
#include "app/Overloaded.h"
#include "app/RepeatOffer.h"

namespace tidora {

void Tell(const WritingOutcome& outcome, WritingCommand command, MessageBoxes& boxes,
          Elevation* repeatAsAdministrator, FrontEnd front) {
  const bool set = command == WritingCommand::kSetWaterHeight;
  const char* title = set ? kWaterHeightSetTitle : kStockWaterRestoredTitle;
  const auto error = [&](const std::string& prompt) { ShowError(boxes, prompt); };
  std::visit(
      Overloaded{
          [&](const Done& done) {
            const Confirmation confirmation = ConfirmationOf(done.what, front);
            boxes.Show(confirmation.prompt, confirmation.kind, title);
          },
          [&](const HeightsRefused& refused) {
            const bool readable = refused.waterProblem == HeightTextProblem::kNone &&
                                  refused.waveProblem == HeightTextProblem::kNone;
            error(readable ? HeightsTooLongTogether(refused.waterHeight, refused.waveHeight)
                           : UnreadableHeights(refused.waterHeight, refused.waterProblem,
                                               refused.waveHeight, refused.waveProblem, front));
          },
          [&](const NoDataFolder& folder) {
            error(NotAGameFolder(folder.gameFolder, folder.folderExists, front));
          },
          [&](const AnotherTidoraWrites& busy) {
            error(WithBothUnchanged(AnotherTidoraBusy(busy.gameFolder, front)));
          },
          [&](const NoStockToRestore& missing) {
            error(WithBothUnchanged(missing.canBeKept
                                        ? StockWaterMissing(missing.waterDatIsOwn,
                                                            missing.workingFolder,
                                                            missing.missing, front)
                                        : StockWaterCannotBeKept(missing.workingFolder)));
          },
          [&](const NothingChangedYet& nothing) {
            boxes.Show(NothingToRestore(nothing.workingFolder, front), BoxKind::kInformation,
                       title);
          },
          [&](const FailedBeforeWriting& failed) {
            error(WithBothUnchanged(failed.heldBy
                                        ? DescribeHeldFile(failed.failure, *failed.heldBy, command,
                                                           front)
                                        : DescribeFailure(failed.failure, ButtonOf(command),
                                                          front)));
          },
          [&](const WaterFilesStopped& stopped) {
            const std::string prompt = WaterFilesNotReplaced(stopped.files, command, front);
            error(stopped.refusedToAdministrator
                      ? prompt + AccessDeniedHint(*stopped.refusedToAdministrator, true)
                      : prompt);
          },
          [&](const ShadowsLeft& left) { error(ShadowsNotReplaced(left.failures, command, front)); },
          [&](const AdministratorsOnly& refused) {
            OfferToRepeatAsAdministrator(refused, WaterFilesNotReplaced(refused.files, command),
                                         boxes, repeatAsAdministrator);
          },
      },
      outcome);
}

void TellTheCredit(MessageBoxes& boxes) {
  boxes.Show(kAboutCredit, BoxKind::kInformation, kAboutTitle);
}

}  // namespace tidora
