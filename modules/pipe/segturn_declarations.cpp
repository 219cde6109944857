// Which of the segment's template lines are printed and rendered: both cuts
// of the segment, the second tagged apart; in 3D the segment is trimmed by
// both cuts and each half segment by the one it keeps.
#include "modules/pipe/segturn.h"

#include <iterator>

#include "modules/kit/module_kit.h"

void segturn_declare_print(JointWindow* joint, int set)
{
    static const KitPrintEnd ends[] = {
        {SEGTURN_SEGMENT, 0, 0},
        {SEGTURN_SEGMENT, 1, SEGTURN_SECOND_END_TAG},
    };
    kit_declare_print_ends(joint, segturn_frame(segturn_params(joint).helix), set, ends,
                           static_cast<int>(std::size(ends)));
}

void segturn_declare_render(JointWindow* joint)
{
    // The segment's first entry decides the views of every column.
    static const KitRenderEnd ends[] = {
        {SEGTURN_SEGMENT, SEGTURN_SEGMENT, 0, 0},
        {SEGTURN_SEGMENT, SEGTURN_SEGMENT, 1, SEGTURN_SECOND_END_TAG},
        {SEGTURN_FIRST_HALF, SEGTURN_SEGMENT, 0, SEGTURN_FIRST_HALF_TAG},
        {SEGTURN_LAST_HALF, SEGTURN_SEGMENT, 1, SEGTURN_LAST_HALF_TAG},
    };
    kit_declare_render_ends(joint, segturn_frame(segturn_params(joint).helix), SEGTURN_SEGMENT, 3, ends,
                            static_cast<int>(std::size(ends)));
}
