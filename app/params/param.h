// One named value of a joint or of the program settings, held as text and
// bound to at most one control of one dialog.
#pragma once

#include "platform/wintypes.h"

// How the value text is treated.
enum ParamType : int {
    PV_INT = 1,   // set keeps the decimal form of the leading integer
    PV_TEXT = 2,  // stored unchanged
    PV_REAL = 3,  // typed text is reduced to its trailing number
};

// Flag bits.
inline constexpr int PF_HIDDEN = 1;  // internal: not saved, never notifies its dialog
inline constexpr int PF_LENGTH = 2;  // a length; the modules convert these on a units change

// The control that shows the value. Kind 2 behaves like CK_TEXT; 6 and kinds
// above 8 have no control.
enum ControlKind : int {
    CK_NONE = 0,
    CK_TEXT = 1,        // any control with a window text
    CK_SIZECOMBO = 3,   // editable combo of standard pipe sizes or walls
    CK_KEYCOMBO = 4,    // drop-down list showing display texts of keyword values
    CK_CHECKBOX = 5,
    CK_EDIT = 7,
    CK_NUMBER = 8,      // text control read on notification code 1
};

// Bit 0 of Param::set's flags: store without telling the dialog.
inline constexpr int PARAM_SET_QUIET = 1;

// The parameter revision, one count for every parameter of the program: it
// moves whenever a stored text changes (set), a parameter is made (init) or
// a map adds or drops parameters (add, clear). A value computed from
// parameters is still right while the revision it was computed at holds;
// the module kit's kit_record keeps each module's parameters so. Text
// written into a Param's fields directly does not move it.
unsigned long long param_revision();
void param_revision_next();

// Widths of the text fields, terminator included.
inline constexpr int PARAM_NAME_SIZE = 61;
inline constexpr int PARAM_VALUE_SIZE = 261;

struct Param {
    char name[PARAM_NAME_SIZE] = {};
    char value[PARAM_VALUE_SIZE] = {};
    char original[PARAM_VALUE_SIZE] = {};  // value at construction; keyword combo fallback
    int type = PV_TEXT;
    int flags = 0;
    int changed = 0;  // set by every effective set; cleared by the owner on save or load
    int dirty = 1;
    HWND hwndDialog = nullptr;
    int controlId = -1;
    int controlKind = CK_NONE;

    Param() = default;
    Param(const char* name, int controlId, const char* value, int type, int controlKind, int flags);
    void init(const char* name, int controlId, const char* value, int type, int controlKind, int flags);

    // Stores text (normalised for PV_INT) and, unless quiet, hidden or unbound,
    // sends WM_USER_REFRESH to the dialog. Setting the stored text again does nothing.
    void set(const char* text, int flags = 0);

    // Moves the value into its control, or the control's state into the value.
    void show();
    int onNotify(int code);

    // Operations on the bound size and wall combo boxes.
    int takeSelection();
    void takeNumber();
    float readNumber();
    int selectExact();
    int fillWalls(int row, const char* units);
    void clearList();
    float toInches();
    float toMillimeters();

    float toFloat() const;
    int equals(const char* text) const;
};
