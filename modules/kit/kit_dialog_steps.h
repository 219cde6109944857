// The steps of the kit's dialog filling and unit change, for a module whose
// dialog fills its keyword lists or shows its parameters in an order of its
// own between them.
#pragma once

#include "platform/wintypes.h"

class JointWindow;
struct ModuleFrame;
struct SizeCombo;

// Empties each diameter combo's list and, in inches, fills it with the
// nominal sizes of the pipe size table.
void kit_fill_size_lists(JointWindow* joint, HWND dialog, const ModuleFrame& frame);
// Selects the entry that the combo's own search finds for the diameter's
// text, writes the text into the combo, and fills the wall list for that row
// or empties it when none was found.
void kit_select_size(JointWindow* joint, HWND dialog, const SizeCombo& combo, const char* units);
// The unit change without the refill of the dialog: false when "Units"
// already holds the target (2022 inches, anything else millimetres); else
// the frame's lengths converted in order, "Units" set, and true.
bool kit_convert_units(JointWindow* joint, const ModuleFrame& frame, WPARAM wParam);
