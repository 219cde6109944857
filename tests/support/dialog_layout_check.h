// The layout check every dialog of the program passes as it shows: every
// visible control inside its dialog, none covered by what is painted above
// it, and every text of a static, edit, combo box, button or check box
// fitting its control in the control's font.
#pragma once

#include "platform/win.h"

#include <string>
#include <vector>

// The faults of the dialog as it shows now, one line each ("" for none).
// A dialog with a vertical scroll bar scrolls its rows: they may run below it.
std::vector<std::string> dialogLayoutFaults(HWND dialog);
// The dialog rendered as a PNG into the folder named by TUBRIX_DIALOG_PICTURES
// (nothing when it is unset), named after the dialog.
void saveDialogPicture(HWND dialog, const std::string& name);
