// The print and render views of one component end.
#include "modules/kit/kit_end_views.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/path_set.h"

bool kit_has_template(JointWindow* joint, int component)
{
    // Starts at 0 so that a module that leaves the message unanswered counts as having no
    // template.
    int answer = 0;
    joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(component),
                reinterpret_cast<LPARAM>(&answer));
    return answer != 0;
}

bool kit_whole_component_error(JointWindow* joint, int component)
{
    return joint->messages.find(component, -1, 1) != 0;
}

void kit_warn_missing_lines(JointWindow* joint)
{
    joint->addMessage(static_cast<int>(0xFFFF0000u), "This configuration many not have generated all expected cutlines.");
}

void kit_add_end_print_views(JointWindow* joint, const ConstructionEntry& entry, const KitEndViews& v)
{
    PathSet& paths = joint->paths;
    const char* units = joint->getS("Units");
    // Slots 2 and 2 are single whatever the wall; slots 0 and 1 are single only at a wall of
    // exactly 0, and then slot 1 is not printed. With a wall of 3 they give slot 1 role 1 and slot
    // 0 role 0.
    const bool single = entry.printKind2 == entry.printKind1 || v.wall == 0.0f;
    const int firstRole = single ? 2 : (entry.printKind1 == 0 || entry.printKind1 == 2 ? 0 : 1);
    // The two tests are independent: a printKind2 of PRINTKIND_NONE beside slot 0 and a real wall
    // still gives the first line role 0, not the single role 2.
    if (!single && entry.printKind2 != PRINTKIND_NONE)
        paths.addView(1, v.group, &paths, v.component, v.end, entry.printKind2, v.tag, units, v.pathMode, 1, 0, 0.0f,
                      0.0f, 0);
    if (entry.printKind1 != PRINTKIND_NONE)
        paths.addView(firstRole, v.group, &paths, v.component, v.end, entry.printKind1, v.tag, units, v.pathMode, 0,
                      1, 0.0f, 0.0f, 0);
}

void kit_add_end_render_views(JointWindow* joint, const ConstructionEntry& entry, int column, int component, int end,
                              int tag, int pathMode)
{
    // printKind1 alone decides for both rows, and the wall plays no part here. An entry with slots
    // 2 and 2, printed as one view, still fills row 0 and row 1 with slot 2.
    if (entry.printKind1 == PRINTKIND_NONE)
        return;
    PathSet& paths = joint->paths;
    const char* units = joint->getS("Units");
    paths.addRowView(0, column, &paths, component, end, entry.printKind1, tag, units, pathMode, 0, 1, 0.0f, 0.0f, 0);
    paths.addRowView(1, column, &paths, component, end, entry.printKind2, tag, units, pathMode, 1, 0, 0.0f, 0.0f, 0);
}
