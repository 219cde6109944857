// Which of the rolling offset's template lines are printed and rendered: the
// travel's two cut ends and the ends' one, the travel's second end tagged
// apart from the others.
#include "modules/pipe/offset.h"

#include <iterator>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "modules/pipe/kit_end_views.h"
#include "modules/pipe/module_kit.h"

void offset_declare_print(JointWindow* joint, int set)
{
    static const KitPrintEnd ends[] = {
        {OFFSET_TRAVEL, 0, 0},
        {OFFSET_TRAVEL, 1, OFFSET_SECOND_END_TAG},
        {OFFSET_ENDS, 0, 0},
    };
    kit_declare_print_ends(joint, offset_frame(), set, ends, static_cast<int>(std::size(ends)));
}

void offset_declare_render(JointWindow* joint)
{
    if (joint->isvalid(PS_DISP, CV_RENDERPATHS, OFFSET_TRAVEL))
        return;
    PathSet& paths = joint->paths;
    for (int column : {0, 1}) {
        paths.clearRowViews(0, column);
        paths.clearRowViews(1, column);
    }
    // One entry decides the views of all three ends.
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    if (offset_construction(joint, &entry, OFFSET_TRAVEL, 0) == 0) {
        kit_add_end_render_views(joint, entry, 0, OFFSET_TRAVEL, 0, 0, PM_ENDCUT);
        kit_add_end_render_views(joint, entry, 0, OFFSET_TRAVEL, 1, OFFSET_SECOND_END_TAG, PM_ENDCUT);
        kit_add_end_render_views(joint, entry, 1, OFFSET_ENDS, 0, 1, PM_ENDCUT);
    }
    joint->markvalid(PS_DISP, CV_RENDERPATHS, OFFSET_TRAVEL);
    joint->markvalid(PS_DISP, CV_RENDERPATHS, OFFSET_ENDS);
}
