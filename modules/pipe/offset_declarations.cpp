// Which of the rolling offset's template lines are printed and rendered: the
// travel's two cut ends and the ends' one, the travel's second end tagged
// apart from the others.
#include "modules/pipe/offset.h"

#include <iterator>

#include "modules/kit/module_kit.h"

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
    // One entry decides the views of all three ends.
    static const KitRenderEnd ends[] = {
        {0, OFFSET_TRAVEL, 0, 0},
        {0, OFFSET_TRAVEL, 1, OFFSET_SECOND_END_TAG},
        {1, OFFSET_ENDS, 0, 1},
    };
    kit_declare_render_ends(joint, offset_frame(), OFFSET_TRAVEL, 2, ends, static_cast<int>(std::size(ends)));
}
