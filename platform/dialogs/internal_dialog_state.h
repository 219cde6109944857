// What the dialog manager keeps per dialog window, beside the window core's
// own record: the dialog procedure, the modal state and the base units.
#pragma once

#include "platform/dialogs/internal_dialog_units.h"
#include "platform/wintypes.h"

#include <string>

namespace tubrix_platform {

struct DialogDescription;

struct DialogState {
    DLGPROC proc = nullptr;
    bool procActive = false;   // the procedure hears of nothing before the window exists
    DialogBaseUnits units;
    std::string name;          // resource name, "#ordinal", or the template's title
    bool modal = false;
    bool ended = false;        // EndDialog was called
    INT_PTR result = 0;        // the EndDialog value
    HWND lastFocus = nullptr;  // control to give the focus back to
    HFONT font = nullptr;      // the template's font, owned by the dialog
};

// The state of a live dialog window; null for any other window.
DialogState* dialogState(HWND dialog);
// Made for a dialog being created: the first message its window receives
// adopts it, so the procedure sees the messages of its own creation.
void prepareDialogState(const DialogState& state);
// Forgets a prepared state that no window adopted (its creation failed).
void dropPreparedDialogState();
// The dialog window procedure: the dialog procedure first, then the
// default dialog handling for what it left.
LRESULT dialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// A button with the default push-button style.
bool isDefaultPushButton(HWND control);
// The dialog class, a predefined class of the layer.
LPCSTR dialogClassName();
void registerDialogClass();
// Gives the dialog its template font (DS_SETFONT), which its controls take
// on; and the font handle the controls are sent in WM_SETFONT.
void attachDialogFont(HWND dialog, const DialogDescription& description);
HFONT dialogFontHandle(HWND dialog);
void releaseDialogFont(DialogState& state);
// The control of the dialog that had the focus last, or null.
HWND lastFocusedControl(HWND dialog);
// Gives a control of the dialog the focus as the dialog keyboard does: a
// control that answers DLGC_HASSETSEL gets its whole text selected.
void setDialogFocus(HWND dialog, HWND control);

}  // namespace tubrix_platform
