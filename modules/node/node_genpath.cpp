// The node's GenPath: every stale end cut of the set first, then every
// component's holes, their templates and the merge; and the end cuts and
// miter cuts themselves.
#include <cmath>

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node.h"
#include "modules/node/node_endcut_reach.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/node/node_partner_plan.h"
#include "modules/node/node_sweep.h"

// Generates a set's end cuts and holes in two passes. node_genpath sweeps each stale end cut and
// maps its template at once, then goes over the components again for their holes, hole templates
// and merge. The order matters because hole points look up finished end-cut templates. Sweeps go
// through node_sweep, which fills the cut line of one component, end and kind in joint->paths. A
// component's cut-path flag is set by the hole pass, or at once when it has no template.
int node_has_template(JointWindow* joint, int c)
{
    if (joint->getI("JointCount") < 2)
        return 0;
    return joint->messages.find(c, -1, 1) ? 0 : 1;
}

int node_path_mode(bool mitered, int c, int end)
{
    // End 0 is an end cut on every component but the plain header, whose end 0 is already its
    // first hole.
    return end == 0 && (mitered || c > 0) ? PM_ENDCUT : PM_HOLECUT;
}

bool node_on_grid(float param)
{
    if (param == CUTPOINT_NONE)
        return false;
    const float p = std::fabs(param);
    // The factor is slightly over 10000 so that a grid value stored a little low still truncates
    // to its own step: 1.2345 gives 12345.1 and k 12345, which passes, while 1.23456 gives the
    // same k, is off by 0.00006 and fails.
    const float k = static_cast<float>(static_cast<int>(p * 10000.1f));
    return std::fabs(p - k / 10000.0f) <= 0.000025f;
}

int node_cutcount(JointWindow* joint, int n, int c)
{
    // The count includes end 0. Five components give 4, 4, 3, 2, 1 in a mitered joint, as the
    // header pieces cut no hole into each other; four give 3, 3, 2, 1 in a plain one.
    if (node_is_mitered(joint))
        return c <= 1 ? n - 1 : n - c;
    return c == 0 ? n - 1 : n - c;
}

int node_sweep_steps(JointWindow* joint, const NodeGeometry& g, int c, int count)
{
    if (count > 0)
        return count;
    return print_steps(2.0f * NODE_PI * g.outside(c), joint->getS("Units"));
}

bool node_asks_template(JointWindow* joint, int c)
{
    int answer = 0;
    joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&answer));
    return answer != 0;
}

void node_clear_cut_lines(JointWindow* joint, int set, int c, int ends)
{
    for (int e = 0; e < ends; ++e)
        for (int kind = 0; kind < 2; ++kind)
            joint->paths.cutLine(set, c, e, kind)->clear();
}

int node_sweep(JointWindow* joint, int set, int c, int end, int kind, float r1, float r2, int steps, unsigned flags)
{
    GenCutLineArgs args;
    args.radius1 = r1;
    args.radius2 = r2;
    args.steps = steps;
    args.component = c;
    args.end = end;
    args.flags = flags;
    args.resolution = settings_text("Resolution");
    // The plan must be a named local, so that it lives until genCutLine has returned.
    const NodeSweepPlan plan(joint);
    return joint->paths.cutLine(set, c, end, kind)->genCutLine(args);
}

int node_gencutlines(JointWindow* joint, int c, int set, int count)
{
    node_branchtable(joint);
    const NodeGeometry g = node_geometry(joint);
    if (!g.valid)
        return 0;
    const int N = g.components;
    const int steps = node_sweep_steps(joint, g, c, count);
    if (!node_asks_template(joint, c)) {
        node_clear_cut_lines(joint, set, c, N);
        // Marked valid although empty, so that node_genpath does not ask for this component's
        // lines again while the flag stands.
        joint->markvalid(set, CV_CUTPATHS, c);
        return 0;
    }
    const unsigned f = set == PS_DISP ? NODE_DISPLAY_SET : 0u;
    const ShapeParams* header = joint->shape(0);
    const float R = header ? header->radius1 : 0.0f, t = header ? header->thickness : 0.0f;
    int result = 0;
    if (g.mitered && c <= 1) {
        result |= node_sweep(joint, set, c, 0, 0, R, R, steps, f);
        result |= node_sweep(joint, set, c, 0, 1, R - t, R - t, steps, f);
        if (joint->messages.find(c, 0, 5)) {
            node_clear_cut_lines(joint, set, c, 1);
        } else {
            joint->paths.computeQuadrants(R, R, c, 0, 0.0f, f | NODE_QUIET);
        }
        return result;
    }
    if (c == 0)
        return 0;  // the plain header has holes only
    const ShapeParams* own = joint->shape(c);
    const float Rb = own ? own->radius1 : 0.0f, tb = own ? own->thickness : 0.0f;
    joint->paramI("EndMissesMitered", 0, 0);
    result |= node_sweep(joint, set, c, 0, 0, R, Rb, steps, f);
    // When aligned, the inside line is swept with the header's inside radius, else with its
    // outside: R 2 and t 0.1 give 1.9 or 2.
    result |= node_sweep(joint, set, c, 0, 1, g.aligned() ? R - t : R, Rb - tb, steps, f);
    joint->paths.computeQuadrants(R, Rb, c, 0, 0.0f, f | NODE_QUIET);
    // Only points the point function placed on a partner stand.
    for (int i = 0; i < QUADRANT_POINTS; ++i) {
        CutPoint q;
        joint->paths.quadrant3D(&q, c, 0, i, nullptr);
        if (!node_on_grid(q.param)) {
            q.param = CUTPOINT_NONE;
            joint->paths.set3DQuadrant(&q, c, 0, i);
        }
    }
    return result;
}

int node_genpath(JointWindow* joint, int what, int, int set, int count)
{
    node_branchtable(joint);
    const NodeGeometry g = node_geometry(joint);
    if (what != GP_3D || !g.valid)
        return 0;
    const int N = g.components;
    int result = 0;
    for (int c = g.mitered ? 0 : 1; c < N; ++c) {
        if (joint->isvalid(set, CV_CUTPATHS, c))
            continue;
        {
            // The other end cuts stand still while c's is swept.
            const NodeEndCutReaches endCuts(joint, set);
            result |= node_gencutlines(joint, c, set, count);
        }
        // Runs after the block because it maps c's own end cut, and the end-cut templates must not
        // change while reaches are kept.
        result |= node_maptemplate(joint, c, set, 0);
    }
    // From here on the end cuts stand still.
    const NodeEndCutReaches endCuts(joint, set);
    for (int c = 0; c < N; ++c) {
        if (joint->isvalid(set, CV_TEMPLATEPATHS, c))
            continue;
        const int E = node_cutcount(joint, N, c);
        result |= node_genholelines(joint, c, set, count);
        // End 0 was mapped in the first loop, except for the plain header, whose end 0 is a hole.
        for (int k = (!g.mitered && c == 0) ? 0 : 1; k < E; ++k)
            result |= node_maptemplate(joint, c, set, k);
        node_mergeholes(joint, c, set);
    }
    return result;
}
