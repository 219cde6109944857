// Which template lines the branch prints and which the 3D builder trims the
// walls with, at both ends of the header and the branch.
#include "modules/branch/branch.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "modules/kit/kit_end_views.h"

namespace {

constexpr int RENDER_COLOUR_MARKER = 0x10000;  // the header drawn in the warning colour

// Both callers post the same two things; only the order differs, with the colour marker first when
// there is no view at all.
void missingLines(JointWindow* joint, bool markerFirst)
{
    if (markerFirst)
        joint->addMessage(RENDER_COLOUR_MARKER, "-RenderColor");
    kit_warn_missing_lines(joint);
    if (!markerFirst)
        joint->addMessage(RENDER_COLOUR_MARKER, "-RenderColor");
}

}  // namespace

// Rebuilds the printed views of both pipes from their construction entries, unless both are still
// marked valid. A pipe without a template or with an error on the whole component contributes
// nothing.
void branch_declare_print(JointWindow* joint, int set)
{
    if (joint->isvalid(set, CV_PRINTPATHS, 0) && joint->isvalid(set, CV_PRINTPATHS, 1))
        return;
    PathSet& paths = joint->paths;
    // All six groups are emptied before views are added, so none from an earlier declaration is
    // left beside the new ones.
    for (int group : {1, 0, 2, 3, 4, 5})
        paths.clearViewGroup(group);
    const BranchParams p = branch_params(joint);
    bool header = kit_has_template(joint, 0);
    bool branch = kit_has_template(joint, 1);
    // BRANCH_CONSTRUCTION does hold entries for this case, so the flag alone keeps the branch off
    // the print. branch_declare_render has no such test.
    if (p.cls == BranchClass::Branch && p.surface == SURFACE_INSIDE_PIPE)
        branch = false;
    if (kit_whole_component_error(joint, 0))
        header = false;
    if (kit_whole_component_error(joint, 1))
        branch = false;
    for (int e = 0; e < 2; ++e) {
        ConstructionEntry entry = CONSTRUCTION_EMPTY;
        // A nonzero return leaves entry untouched, so it must not be used then. For surface 5,
        // bevel 1, component 1 and end 1 the lookup reads entry 5 * 12 + 1 * 4 + 1 * 2 + 1 = 67.
        if (branch && branch_construction(joint, &entry, 1, e) == 0)
            kit_add_end_print_views(joint, entry,
                                    KitEndViews{.group = 1,
                                                .component = 1,
                                                .end = e,
                                                .tag = 1,
                                                .pathMode = joint->pathMode(1, e),
                                                .wall = p.branchThick});
        if (header && branch_construction(joint, &entry, 0, e) == 0)
            kit_add_end_print_views(joint, entry,
                                    KitEndViews{.group = 0, .component = 0, .end = e, .tag = 0, .pathMode = 0,
                                                .wall = p.mainThick});
    }
    // Marked even if nothing was added, so a component in error is not declared again until the
    // mark is dropped.
    for (int c = 0; c < 4; ++c)
        joint->markvalid(set, CV_PRINTPATHS, c);
}

// Works on the display set alone, filling view row 0 for the header and row 1 for the branch,
// which the wall builder trims by.
void branch_declare_render(JointWindow* joint, WPARAM wParam)
{
    // The pad's hidden joint asks with 1 and so skips the check of missing lines.
    const bool check = wParam == 0 || wParam == 0xFFFF;
    if (joint->isvalid(PS_DISP, CV_RENDERPATHS, 0) && joint->isvalid(PS_DISP, CV_RENDERPATHS, 1))
        return;
    PathSet& paths = joint->paths;
    for (int column = 0; column < 6; ++column) {
        paths.clearRowViews(0, column);
        paths.clearRowViews(1, column);
    }
    bool has[2] = {kit_has_template(joint, 0), kit_has_template(joint, 1)};
    for (int c = 0; c < 2; ++c)
        if (kit_whole_component_error(joint, c))
            has[c] = false;
    if (joint->messages.flag(1))
        has[0] = has[1] = false;
    // With the header bevel set to "none" there need be no header cut, so missing lines are not
    // reported.
    const bool primaryCut = !branch_params(joint).primaryNone;
    for (int e = 0; e < 2; ++e) {
        for (int c = 0; c < 2; ++c) {
            ConstructionEntry entry = CONSTRUCTION_EMPTY;
            // The tag packs end and component into one number: end 1 of the branch gives 1 * 256 +
            // 1 = 257.
            if (has[c] && branch_construction(joint, &entry, c, e) == 0)
                kit_add_end_render_views(joint, entry, c, c, e, e * 256 + c, c);
        }
        // Placed after the inner loop so that the plate's views follow both pipes' views of end 0
        // and are added once, not per end.
        if (e == 0 && branch_params(joint).cls == BranchClass::Plate)
            branch_platerenderviews(joint);
        if (!check || !primaryCut)
            continue;
        const PathSet::ViewList& views = paths.rowViews(0, 0);
        if (views.empty())
            missingLines(joint, true);
        // A path of fewer than two points has no segment to trim with, so it counts as missing.
        for (TemplateView* view : views)
            if (!view->path(PS_DISP) || view->path(PS_DISP)->count() < 2)
                missingLines(joint, false);
    }
    joint->markvalid(PS_DISP, CV_RENDERPATHS, 0);
    joint->markvalid(PS_DISP, CV_RENDERPATHS, 1);
}
