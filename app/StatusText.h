#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Messages.h"
#include "gamefolder/WaterStatus.h"
#include "platform/system/Failure.h"
#include "platform/ui/Window.h"
#include "water/OwnWaterHeights.h"

namespace tidora {

// One line of the status area; one that asks the player to act carries the
// warning icon.
using StatusLine = ListLine;

// The lines as one text, a line end between two.
std::string Joined(const std::vector<StatusLine>& lines);

// The main window's status area, below its buttons: the game folder, what
// its water files hold, the stocks kept for "rebuild", and what else
// decides what the game shows. One line for each, in the player's words;
// what to do names what `front` has.
std::vector<StatusLine> StatusLines(const WaterStatus& status, FrontEnd front = FrontEnd::kWindow);
// The same lines as one text.
std::string StatusText(const WaterStatus& status, FrontEnd front = FrontEnd::kWindow);

// The area when path.ini names no game folder that can be used: why.
std::vector<StatusLine> StatusLinesWithoutGameFolder(const Failure& failure,
                                                     FrontEnd front = FrontEnd::kWindow);
std::string StatusTextWithoutGameFolder(const Failure& failure,
                                        FrontEnd front = FrontEnd::kWindow);

// What the main window has of its status while the parts are read beside
// it, each on its own; a part not read yet is empty.
struct StatusSoFar {
  // The game folder path.ini names, or why it names none.
  std::optional<std::string> gameFolder;
  std::optional<Failure> noGameFolder;
  // The folder, both water files and the Sicherungen, as
  // ReadWaterFilesStatus gives them.
  std::optional<WaterStatus> waterFiles;
  std::optional<std::vector<std::string>> modLoaderWaterFiles;
  std::optional<std::vector<std::string>> runningPrograms;
};

// The area with what is read so far: each line still to come says that it
// is being checked, in the place of its answer.
std::vector<StatusLine> StatusLinesSoFar(const StatusSoFar& soFar);
std::string StatusTextSoFar(const StatusSoFar& soFar);

}  // namespace tidora
