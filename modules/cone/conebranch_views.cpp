// Which template lines the cone branch module prints and which the 3D
// builder trims the walls with, per component and pass, and the check that
// every expected line was made.
#include "modules/cone/conebranch.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "modules/kit/kit_end_views.h"

namespace {

// A component whose rendered lines are missing or short is drawn in the
// warning colour.
void checkRendered(JointWindow* joint, int component)
{
    const PathSet::ViewList& views = joint->paths.rowViews(0, component);
    const int marker = component == 0 ? 0x10000 : 0x20000;
    // Called once for an empty list but once per bad view otherwise, so a component with two short
    // lines reports twice.
    auto missing = [&] {
        joint->addMessage(marker, "-RenderColor");
        kit_warn_missing_lines(joint);
    };
    if (views.empty())
        missing();
    // A line needs two points to be drawn, so a path of one point counts as missing just as a null
    // one does.
    for (TemplateView* view : views)
        if (!view->path(PS_DISP) || view->path(PS_DISP)->count() < 2)
            missing();
}

}  // namespace

// Rebuilds the print views of both components together: if either one is out of date, both groups
// are cleared and declared again. The early return therefore needs both marks.
void conebranch_declare_print(JointWindow* joint, int set)
{
    if (joint->isvalid(set, CV_PRINTPATHS, 0) && joint->isvalid(set, CV_PRINTPATHS, 1))
        return;
    PathSet& paths = joint->paths;
    paths.clearViewGroup(1);
    paths.clearViewGroup(0);
    const ConeBranchParams p = conebranch_params(joint);
    bool has0 = kit_has_template(joint, 0);
    bool has1 = kit_has_template(joint, 1);
    // With this keyword the secondary gets no print views at either end, whatever its own template
    // setting says.
    if (p.cls == ConeClass::Branch && p.surfaceKeyword == "insidepipe")
        has1 = false;
    if (kit_whole_component_error(joint, 0))
        has0 = false;
    if (kit_whole_component_error(joint, 1))
        has1 = false;
    for (int pass = 0; pass < 2; ++pass) {
        ConstructionEntry e = CONSTRUCTION_EMPTY;
        // The tests run left to right, so the construction is looked up only for an end that has a
        // template and no matching message. A nonzero answer means there is no usable entry, and
        // that end is skipped.
        if (has1 && joint->messages.find(1, pass, 1) == 0 && conebranch_construction(joint, &e, 1, pass) == 0)
            kit_add_end_print_views(joint, e,
                                    KitEndViews{.group = 1,
                                                .component = 1,
                                                .end = pass,
                                                .tag = 1,
                                                .pathMode = joint->pathMode(1, pass),
                                                .wall = p.branchThick});
        if (has0 && joint->messages.find(0, pass, 5) == 0 && conebranch_construction(joint, &e, 0, pass) == 0)
            kit_add_end_print_views(joint, e,
                                    KitEndViews{.group = 0,
                                                .component = 0,
                                                .end = pass,
                                                .tag = 0,
                                                .pathMode = joint->pathMode(0, pass),
                                                .wall = p.mainThick});
    }
    // Marked even when errors left a component without views, so the next call returns early until
    // something invalidates the marks.
    joint->markvalid(set, CV_PRINTPATHS, 0);
    joint->markvalid(set, CV_PRINTPATHS, 1);
}

// Takes 0 or 1 for one component and 0xFFFF for both; another value selects neither, and nothing
// is cleared or marked. Unlike the print views, each component is refreshed on its own.
void conebranch_declare_render(JointWindow* joint, WPARAM wParam)
{
    bool doPri = wParam == 0 || wParam == 0xFFFF;
    bool doSec = wParam == 1 || wParam == 0xFFFF;
    if (joint->isvalid(PS_DISP, CV_RENDERPATHS, 0))
        doPri = false;
    if (joint->isvalid(PS_DISP, CV_RENDERPATHS, 1))
        doSec = false;
    PathSet& paths = joint->paths;
    // Both rows of this component go before new views are added, which keeps a repeated call from
    // piling up duplicates; the other component's rows stay.
    if (doPri) {
        paths.clearRowViews(0, 0);
        paths.clearRowViews(1, 0);
    }
    if (doSec) {
        paths.clearRowViews(0, 1);
        paths.clearRowViews(1, 1);
    }
    bool has[2] = {kit_has_template(joint, 0), kit_has_template(joint, 1)};
    // An error clears only has, not doing, so the component is still checked and marked valid
    // below, with its old views gone.
    for (int c = 0; c < 2; ++c)
        if (kit_whole_component_error(joint, c))
            has[c] = false;
    if (joint->messages.flag(1))
        has[0] = has[1] = false;
    const bool doing[2] = {doPri, doSec};
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < 2; ++c) {
            ConstructionEntry e = CONSTRUCTION_EMPTY;
            if (doing[c] && has[c] && joint->messages.find(c, pass, 1) == 0 &&
                conebranch_construction(joint, &e, c, pass) == 0)
                kit_add_end_render_views(joint, e, c, c, pass, pass * 256 + c, joint->pathMode(c, pass));
        }
    }
    const ConeBranchParams p = conebranch_params(joint);
    const std::string& s = p.surfaceKeyword;
    // Only cuts that should leave a line are checked; for the excluded keywords an empty list is
    // expected and must not raise the warning.
    if (doPri && !p.primaryNone && s != "farinsidewall" && s != "faroutsidewall")
        checkRendered(joint, 0);
    if (doSec && s != "insidepipe" && s != "through")
        checkRendered(joint, 1);
    if (doPri)
        joint->markvalid(PS_DISP, CV_RENDERPATHS, 0);
    if (doSec)
        joint->markvalid(PS_DISP, CV_RENDERPATHS, 1);
}
