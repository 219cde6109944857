// Keyword tables that several modules share beyond the three cut kinds:
// the bevel kinds with "none" ("No Cut"), the branch-end keywords with their
// display texts, the header-bevel combo that offers "No Cut" only where the
// joint allows it, and the construction keywords as a parameter record reads them.
#pragma once

#include "modules/kit/module_kit.h"
#include "platform/wintypes.h"

#include <string>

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

// The construction keywords of the joints cut through a surface (branch,
// bevel, cone branch) as stored and as indexes, read by the module's
// parameter record, which holds them as its base.
struct KitCutKeywords {
    std::string surfaceKeyword, primaryKeyword, secondaryKeyword, units;
    int surface = -1;    // "ThroughSurface" as a THROUGH_SURFACE_KEYWORDS index; -1 unknown
    int primary = -1;    // "PrimaryBevel" among the three cut kinds; -1 unknown or "none"
    int secondary = -1;  // "SecondaryBevel" likewise
    bool primaryNone = false;    // "PrimaryBevel" is "none"
    bool secondaryNone = false;  // "SecondaryBevel" is "none"
};
// "ThroughSurface", "PrimaryBevel", "SecondaryBevel" and "Units" of the joint.
KitCutKeywords kit_read_cut_keywords(JointWindow* joint);

KeywordTable bevel_choice_table(int controlId);
KeywordTable through_surface_table(int controlId);

// Empties the combo and appends the first count display texts in order.
void kit_fill_combo(HWND dialog, int controlId, const char* const* displays, int count);
// The bevel combo of a parameter: "No Cut" first when allowNone; otherwise a
// stored "none" becomes "bevelcut" (set as the dialog sets it, so the joint
// is told). Then the three cut kinds.
void kit_fill_bevel_combo(JointWindow* joint, HWND dialog, int controlId, const char* paramName, bool allowNone);
