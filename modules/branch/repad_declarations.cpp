// Which pad lines are printed (the template, component 0) and which trim
// the pad's wall in the 3D view (the pad on the header, component 1): the
// hole at end 0, the outer edge at end 1.
#include "modules/branch/repad.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "modules/kit/kit_end_views.h"

namespace {

inline constexpr int PEN_EXTERNAL = 0, PEN_INTERNAL = 1;
inline constexpr int REFERENCE_LINE = 1;

}  // namespace

void repad_declare_print(JointWindow* joint, int set)
{
    if (joint->isvalid(set, CV_PRINTPATHS, 0))
        return;
    PathSet& paths = joint->paths;
    paths.clearViewGroup(0);
    if (kit_has_template(joint, 0)) {
        const RepadParams p = repad_params(joint);
        const char* units = p.units.c_str();
        const bool bevel = p.bevel == "bevelcut";
        if (bevel)
            paths.addView(1, 0, &paths, 0, 0, 1, 0, units, PM_HOLECUT, PEN_INTERNAL, 0, 0.0f, 0.0f, 0);
        paths.addView(0, 0, &paths, 0, 0, bevel ? 0 : 2, 0, units, PM_HOLECUT, PEN_EXTERNAL, REFERENCE_LINE, 0.0f,
                      0.0f, 0);
        if (bevel)
            paths.addView(1, 0, &paths, 0, 1, 0, 256, units, PM_PLUGCUT, PEN_INTERNAL, 0, 0.0f, 0.0f, 0);
        paths.addView(0, 0, &paths, 0, 1, 0, 256, units, PM_PLUGCUT, PEN_EXTERNAL, REFERENCE_LINE, 0.0f, 0.0f, 0);
    }
    // Marked even when there is no template, so an empty result also counts as current.
    joint->markvalid(set, CV_PRINTPATHS, 0);
}

void repad_declare_render(JointWindow* joint)
{
    PathSet& paths = joint->paths;
    for (int column = 0; column < 2; ++column) {
        // Each column has its own validity, so one can be rebuilt while the other is kept.
        if (joint->isvalid(PS_DISP, CV_RENDERPATHS, column))
            continue;
        paths.clearRowViews(0, column);
        paths.clearRowViews(1, column);
        const RepadParams p = repad_params(joint);
        const char* units = p.units.c_str();
        const bool bevel = p.bevel == "bevelcut";
        paths.addRowView(1, column, &paths, 1, 0, bevel ? 1 : 2, 1, units, PM_HOLECUT, PEN_INTERNAL, 0, 0.0f, 0.0f,
                         0);
        paths.addRowView(0, column, &paths, 1, 0, bevel ? 0 : 2, 1, units, PM_HOLECUT, PEN_EXTERNAL,
                         REFERENCE_LINE, 0.0f, 0.0f, 0);
        // Unlike in print, the outline goes to both pens whatever the bevel.
        paths.addRowView(1, column, &paths, 1, 1, 0, 257, units, PM_PLUGCUT, PEN_INTERNAL, 0, 0.0f, 0.0f, 0);
        paths.addRowView(0, column, &paths, 1, 1, 0, 257, units, PM_PLUGCUT, PEN_EXTERNAL, REFERENCE_LINE, 0.0f,
                         0.0f, 0);
        joint->markvalid(PS_DISP, CV_RENDERPATHS, column);
    }
}
