// The Options dialog (IDD_DLG_OPTIONS, titled "Settings"): the 21 user
// settings in their controls, read back on Accept, Save as Default and Write
// File, the factory values on Restore Original, and settings files.
#pragma once

#include "platform/wintypes.h"

#include <optional>
#include <string>

// 1 once the user picked an entry of the resolution list since the dialog
// opened: Accept then rebuilds the 3D views.
extern int resolutionChanged;
// The colour chooser's custom colours, kept for the whole run.
extern COLORREF customColors[16];

// The ordinate reference list (control 1059): keyword to display text and
// back; a text that is none of the table's gives "none".
const char* measurefrom_display(const char* keyword);
const char* measurefrom_keyword(const char* display);

// The spacing check of controls 1061 and 1060: the text to write into 1061
// for this spacing and unit, or nothing when the text stays.
std::optional<std::string> spacing_correction(const char* spacing, const char* unit);

// A colour as six lower-case hex digits, red, green, blue.
std::string colorref_to_hex(COLORREF color);

void options_filldialog(HWND dialog);
void options_readdialog(HWND dialog);
INT_PTR options_dlgproc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
