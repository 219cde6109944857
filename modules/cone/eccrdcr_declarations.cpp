// Which line the eccentric reducer prints and renders: the flat outline of
// its plate, a closed cut on the external pen and layer.
#include "modules/cone/eccrdcr.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/path_set.h"

namespace {

inline constexpr int OUTLINE_CUT_TYPE = 2;

}  // namespace

void eccrdcr_declare_print(JointWindow* joint, int set)
{
    PathSet& paths = joint->paths;
    paths.clearViewGroup(0);
    paths.addView(0, 0, &paths, 0, ECCRDCR_SLOT_OUTLINE, 0, 0, joint->getS("Units"), OUTLINE_CUT_TYPE, 0, 1, 0.0f,
                  0.0f, 0);
    if (!joint->isvalid(set, CV_PRINTPATHS, 0))
        joint->markvalid(set, CV_PRINTPATHS, 0);
}

void eccrdcr_declare_render(JointWindow* joint)
{
    if (joint->isvalid(PS_DISP, CV_RENDERPATHS, 0))
        return;
    PathSet& paths = joint->paths;
    paths.clearRowViews(0, 0);
    paths.clearRowViews(1, 0);
    const char* units = joint->getS("Units");
    for (int row = 0; row < 2; ++row)
        paths.addRowView(row, 0, &paths, 0, ECCRDCR_SLOT_OUTLINE, 0, 0, units, OUTLINE_CUT_TYPE, row, 1, 0.0f, 0.0f,
                         0);
    joint->markvalid(PS_DISP, CV_RENDERPATHS, 0);
}
