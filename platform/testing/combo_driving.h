// Driving a combo box as the user would, for tests: the program hears the
// notifications a real click would give (CBN_DROPDOWN, CBN_SELCHANGE).
// Typing into an editable box is the harness's focus() and typeText().
#pragma once

#include "platform/win.h"

namespace tubrix_test {

// Clicks the box's arrow: CBN_DROPDOWN to the parent, then the list shows;
// what the parent posted meanwhile runs. Returns whether the list is open.
bool openComboList(HWND combo);
// Picks entry `index` in the list: it becomes the selection (and the edit
// text), the list closes and the parent gets CBN_SELCHANGE.
void chooseComboEntry(HWND combo, int index);

}  // namespace tubrix_test
