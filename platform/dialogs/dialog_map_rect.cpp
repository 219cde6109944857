/*
 * Scales a rectangle by the units stored with its dialog, and reports base units for no particular
 * font.
 */
#include "platform/dialogs/internal_dialog_state.h"
#include "platform/dialogs/internal_dialog_units.h"
#include "platform/win_dialog.h"

using namespace tubrix_platform;

BOOL MapDialogRect(HWND dialog, RECT* rect)
{
    DialogState* state = dialogState(dialog);
    if (!state || !rect)
        return FALSE;
    *rect = dialogUnitsToPixels(*rect, state->units);
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    DialogBaseUnits units = dialogBaseUnits(std::string(), 0);
    // Width goes in the low word: 8 by 16 gives 0x00100008.
    return static_cast<LONG>(MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y)));
}
