// Accelerator tables behind HACCEL handles.
#pragma once

#include "platform/win_menu.h"

#include <vector>

namespace tubrix_platform::shellarea {

const std::vector<ACCEL>* findAccelerators(HACCEL table);
// The command of the virtual-key entry for this key and exactly these
// modifiers (character entries are not used by the program).
bool matchAccelerator(const std::vector<ACCEL>& table, WORD virtualKey, bool control, bool shift, bool alt,
                      WORD& command);

}  // namespace tubrix_platform::shellarea
