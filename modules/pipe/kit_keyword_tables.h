// Keyword tables that several modules share beyond the three cut kinds:
// the bevel kinds with "none" ("No Cut"), the branch-end keywords with their
// display texts, and the header-bevel combo that offers "No Cut" only where
// the joint allows it.
#pragma once

#include "modules/pipe/module_kit.h"
#include "platform/wintypes.h"

class JointWindow;

// "bevelcut", "perpcut", "handbevel", "none" and their display texts
// "Bevel Cut", "Perpendicular Cut", "Hand Beveled", "No Cut".
inline constexpr int BEVEL_CHOICE_COUNT = 4;
extern const char* const BEVEL_CHOICE_KEYWORDS[BEVEL_CHOICE_COUNT];
extern const char* const BEVEL_CHOICE_DISPLAYS[BEVEL_CHOICE_COUNT];
inline constexpr const char* BEVEL_NONE = "none";
// The display texts of THROUGH_SURFACE_KEYWORDS, same order: "On Surface",
// "On Inside Wall", "Inside Header", "On Far Inside Wall", "On Far Outside
// Wall", "All the Way Through", "Aligned".
extern const char* const THROUGH_SURFACE_DISPLAYS[THROUGH_SURFACE_COUNT];

KeywordTable bevel_choice_table(int controlId);
KeywordTable through_surface_table(int controlId);

// Empties the combo and appends the first count display texts in order.
void kit_fill_combo(HWND dialog, int controlId, const char* const* displays, int count);
// The bevel combo of a parameter: "No Cut" first when allowNone; otherwise a
// stored "none" becomes "bevelcut" (set as the dialog sets it, so the joint
// is told). Then the three cut kinds.
void kit_fill_bevel_combo(JointWindow* joint, HWND dialog, int controlId, const char* paramName, bool allowNone);
