// The shared keyword tables beyond the three cut kinds, and the bevel combo.
#include "modules/kit/kit_keyword_tables.h"

#include <cstring>

#include "app/joint/joint_window.h"
#include "platform/win.h"

// The first three must keep the order of BEVEL_KEYWORDS and "none" must stay last, because
// kit_fill_bevel_combo picks the display texts by those positions.
const char* const BEVEL_CHOICE_KEYWORDS[BEVEL_CHOICE_COUNT] = {"bevelcut", "perpcut", "handbevel", "none"};
const char* const BEVEL_CHOICE_DISPLAYS[BEVEL_CHOICE_COUNT] = {"Bevel Cut", "Perpendicular Cut", "Hand Beveled",
                                                               "No Cut"};
// Paired by index with THROUGH_SURFACE_KEYWORDS: index 2, "insidepipe", shows as "Inside Header".
// Reordering one list alone would store the wrong keyword.
const char* const THROUGH_SURFACE_DISPLAYS[THROUGH_SURFACE_COUNT] = {
    "On Surface",          "On Inside Wall",      "Inside Header", "On Far Inside Wall",
    "On Far Outside Wall", "All the Way Through", "Aligned"};

KeywordTable bevel_choice_table(int controlId)
{
    // The table only points at the static arrays, so copies of it stay valid for the whole run.
    return KeywordTable{controlId, BEVEL_CHOICE_KEYWORDS, BEVEL_CHOICE_DISPLAYS, BEVEL_CHOICE_COUNT};
}

KeywordTable through_surface_table(int controlId)
{
    return KeywordTable{controlId, THROUGH_SURFACE_KEYWORDS, THROUGH_SURFACE_DISPLAYS, THROUGH_SURFACE_COUNT};
}

namespace {

void append(HWND dialog, int controlId, const char* text)
{
    // Inserting at -1 appends without sorting, even in a combo with the sorted style, so rows
    // follow the order of the calls.
    SendMessage(GetDlgItem(dialog, controlId), CB_INSERTSTRING, static_cast<WPARAM>(-1),
                reinterpret_cast<LPARAM>(text));
}

}  // namespace

void kit_fill_combo(HWND dialog, int controlId, const char* const* displays, int count)
{
    SendMessage(GetDlgItem(dialog, controlId), CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < count; ++i)
        append(dialog, controlId, displays[i]);
}

void kit_fill_bevel_combo(JointWindow* joint, HWND dialog, int controlId, const char* paramName, bool allowNone)
{
    SendMessage(GetDlgItem(dialog, controlId), CB_RESETCONTENT, 0, 0);
    // "No Cut" in row 0 moves the cut kinds down by one: "Bevel Cut" is row 1 here but row 0
    // without it. A row number is therefore no BEVEL_KEYWORDS index.
    if (allowNone) {
        append(dialog, controlId, BEVEL_CHOICE_DISPLAYS[BEVEL_CHOICE_COUNT - 1]);
    } else if (Param* p = joint->param(paramName); p && std::strcmp(p->value, BEVEL_NONE) == 0) {
        // A stored "none" would have no row in this list, so it is replaced before the cut kinds
        // are added. A missing parameter is passed over.
        p->set(BEVEL_KEYWORDS[0], 0);
    }
    for (int i = 0; i < BEVEL_KIND_COUNT; ++i)
        append(dialog, controlId, BEVEL_CHOICE_DISPLAYS[i]);
}

KitCutKeywords kit_read_cut_keywords(JointWindow* joint)
{
    KitCutKeywords k;
    k.surfaceKeyword = joint->getS("ThroughSurface");
    k.primaryKeyword = joint->getS("PrimaryBevel");
    k.secondaryKeyword = joint->getS("SecondaryBevel");
    k.units = joint->getS("Units");
    k.surface = keyword_index(k.surfaceKeyword.c_str(), THROUGH_SURFACE_KEYWORDS, THROUGH_SURFACE_COUNT);
    k.primary = keyword_index(k.primaryKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    k.secondary = keyword_index(k.secondaryKeyword.c_str(), BEVEL_KEYWORDS, BEVEL_KIND_COUNT);
    // "none" and a misspelt keyword both give index -1; these flags tell a deliberate "No Cut"
    // from an unknown word.
    k.primaryNone = k.primaryKeyword == BEVEL_NONE;
    k.secondaryNone = k.secondaryKeyword == BEVEL_NONE;
    return k;
}
