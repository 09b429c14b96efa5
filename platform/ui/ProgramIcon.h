#pragma once

// The program's icon among its resources. The resource script reads this
// file too, which is why it is a macro.
#define TIDORA_PROGRAM_ICON 1
