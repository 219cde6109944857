// Path declarations of modules with several component ends: the print and
// render views of one component end from its construction entry, each with
// the view group, tag and path mode the module gives it.
#pragma once

#include "modules/kit/construction_table.h"

class JointWindow;

// One component end's print views.
struct KitEndViews {
    int group = 0;      // view group
    int component = 0;
    int end = 0;
    int tag = 0;
    int pathMode = 0;
    float wall = 0.0f;  // a wall of 0 prints the first line alone
};

// The module's own WM_USER_HASTEMPLATE answer for the component (asked
// through the joint with its dialog, preset 0): true when it is not 0.
bool kit_has_template(JointWindow* joint, int component);
// True when the component has a message that stops it as a whole (any end,
// level 1): its templates are then not declared.
bool kit_whole_component_error(JointWindow* joint, int component);
// The warning that an expected cut line was not made or is too short:
// "This configuration many not have generated all expected cutlines.".
void kit_warn_missing_lines(JointWindow* joint);

// The print views of the end in the print set's group: the entry is single
// when printKind2 equals printKind1 or the wall is 0; the first line's role
// is 2 when single, else 0 for printKind1 0 or 2 and 1 otherwise. The second
// line (internal pen) is added before the first (external pen, reference
// line); a printKind of PRINTKIND_NONE adds nothing.
void kit_add_end_print_views(JointWindow* joint, const ConstructionEntry& entry, const KitEndViews& views);
// The render views of the end in a column: row 0 the first line (external
// pen, reference), row 1 the second (internal pen); nothing when printKind1
// is PRINTKIND_NONE.
void kit_add_end_render_views(JointWindow* joint, const ConstructionEntry& entry, int column, int component, int end,
                              int tag, int pathMode);
