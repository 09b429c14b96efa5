#pragma once

#include "app/Messages.h"
#include "app/WriteOutcome.h"
#include "platform/system/Elevation.h"
#include "platform/ui/MessageBoxes.h"

namespace tidora {

// The player is told how `command` ended, once no other Tidora has to wait
// for this one; `repeatAsAdministrator` as for OfferToRepeatAsAdministrator.
// The sentences name what `front` has.
void Tell(const WritingOutcome& outcome, WritingCommand command, MessageBoxes& boxes,
          Elevation* repeatAsAdministrator, FrontEnd front = FrontEnd::kWindow);

// "about": the credit.
void TellTheCredit(MessageBoxes& boxes);

}  // namespace tidora
