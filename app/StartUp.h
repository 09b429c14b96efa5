#pragma once

namespace tidora {

// Shows the main window, or first the folder picker when path.ini is
// missing, and runs the windows until the program ends; gives the exit code.
// A failure that keeps the windows from opening is told in an error box.
int RunTidora();

}  // namespace tidora
