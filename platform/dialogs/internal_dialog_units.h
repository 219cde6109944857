// Dialog units: a dialog's base units come from its font (average character
// width and height), except headless, where they are fixed so that layouts
// come out the same on every machine.
#pragma once

#include "platform/wintypes.h"

#include <optional>
#include <string>

namespace tubrix_platform {

struct DialogBaseUnits {
    int x = 6;   // pixels per 4 horizontal dialog units
    int y = 13;  // pixels per 8 vertical dialog units
};

// The fixed base units of headless runs.
constexpr DialogBaseUnits kHeadlessDialogBaseUnits{6, 13};

// Replaces the base units of every dialog made from now on (tests); nothing
// returns to measuring fonts, except on a headless platform, where the
// fixed units hold anyway.
void setFixedDialogBaseUnits(std::optional<DialogBaseUnits> units);

// Base units of a dialog with that font (empty face: the system font).
DialogBaseUnits dialogBaseUnits(const std::string& faceName, int pointSize);

// MapDialogRect: x·baseX/4, y·baseY/8, rounded to nearest.
RECT dialogUnitsToPixels(const RECT& dialogUnits, DialogBaseUnits units);
int horizontalDialogUnitsToPixels(int value, DialogBaseUnits units);
int verticalDialogUnitsToPixels(int value, DialogBaseUnits units);

}  // namespace tubrix_platform
