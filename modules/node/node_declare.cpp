// Which of the node's template lines are shown and printed, and which trim
// the 3D tubes: a bevel-cut line as its outside and inside lines, any other
// line as the line combined by its bevel keyword. The views stay in the
// joint's own path store, where a joint that gathers other joints' lines
// reads them.
#include <string>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "modules/node/node.h"
#include "modules/node/node_lines.h"

namespace {

constexpr int KIND_OUTSIDE = 0, KIND_INSIDE = 1, KIND_COMBINED = 2;
constexpr int NOTHING_TO_DISPLAY = 0x8000;

struct Declaring {
    JointWindow* joint;
    PathSet& paths;
    int set;
    bool mitered;
    bool noHoles;  // "PrimaryBevel" is "none": holes are not cut
    std::string units;
    std::string primary;
    std::string secondary;
};

bool present(Declaring& d, int c, int e, int kind)
{
    const CutPath* line = d.paths.templatePath(d.set, c, e, kind);
    return line && line->count() >= 3;
}

bool bevelCut(const Declaring& d, int mode)
{
    return (mode == PM_HOLECUT ? d.primary : d.secondary) == "bevelcut";
}

bool endError(const Declaring& d, int c, int e)
{
    return d.joint->messages.find(c, e, 5) != 0;
}

bool componentError(const Declaring& d, int c)
{
    return d.joint->messages.find(c, -1, 1) != 0;
}

void print(Declaring& d, int c, int e, int kind, int role, int inside, int flags, int mode)
{
    d.paths.addView(role, c, &d.paths, c, e, kind, e * 256 + c, d.units.c_str(), mode, inside, flags, 0.0f, 0.0f,
                    0);
}

void render(Declaring& d, int c, int e, int row, int kind, int inside, int flags, int mode)
{
    d.paths.addRowView(row, c, &d.paths, c, e, kind, e * 256 + c, d.units.c_str(), mode, inside, flags, 0.0f,
                       0.0f, 0);
}

void printGroup(Declaring& d, int c, int ends)
{
    int bevelLines = 0;
    for (int e = 0; e < ends; ++e)
        if (!endError(d, c, e) && bevelCut(d, node_path_mode(d.mitered, c, e)) && present(d, c, e, KIND_OUTSIDE) &&
            present(d, c, e, KIND_INSIDE))
            ++bevelLines;
    for (int e = 0; e < ends; ++e) {
        if (endError(d, c, e))
            continue;
        const int mode = node_path_mode(d.mitered, c, e);
        if (d.noHoles && mode == PM_HOLECUT)
            continue;
        if (bevelCut(d, mode)) {
            if (present(d, c, e, KIND_OUTSIDE) && present(d, c, e, KIND_INSIDE)) {
                print(d, c, e, KIND_INSIDE, 1, 1, 0, mode);
                print(d, c, e, KIND_OUTSIDE, 0, 0, 1, mode);
            }
        } else if (present(d, c, e, KIND_COMBINED)) {
            if (bevelLines > 0) {
                print(d, c, e, KIND_COMBINED, 1, 1, 0, mode);
                print(d, c, e, KIND_COMBINED, 0, 0, 1, mode);
            } else {
                print(d, c, e, KIND_COMBINED, 2, 0, 1, mode);
            }
        }
    }
}

// Rows 0 and 1 of component c; answers how many views were added.
int renderRows(Declaring& d, int c, int ends)
{
    int added = 0;
    for (int e = 0; e < ends; ++e) {
        const int partner = c == 0 ? e + 1 : e + c;
        if (endError(d, c, e) || componentError(d, partner))
            continue;
        const int mode = node_path_mode(d.mitered, c, e);
        if (d.noHoles && mode == PM_HOLECUT)
            continue;
        const bool bevel = bevelCut(d, mode);
        render(d, c, e, 0, bevel ? KIND_OUTSIDE : KIND_COMBINED, 0, 1, mode);
        render(d, c, e, 1, bevel ? KIND_INSIDE : KIND_COMBINED, 1, 0, mode);
        added += 2;
    }
    return added;
}

// Both kinds already declared for components 0 .. N - 1. The flags of a
// component gone with a deleted branch are not asked: they are never marked
// again.
bool allValid(JointWindow* joint, int set, int N)
{
    if (N < 1)
        return false;
    for (int c = 0; c < N; ++c)
        if (!joint->isvalid(set, CV_PRINTPATHS, c) || !joint->isvalid(PS_DISP, CV_RENDERPATHS, c))
            return false;
    return true;
}

}  // namespace

void node_declare_paths(JointWindow* joint, int set)
{
    if (set != PS_PRINT && set != PS_DISP)
        return;
    const NodeParams& p = node_params(joint);
    const int N = node_component_count(p.mitered, p.jointCount);
    if (allValid(joint, set, N))
        return;
    Declaring d{joint,
                joint->paths,
                set,
                p.mitered,
                p.primaryBevel == "none",
                p.units.substr(0, 2),
                p.primaryBevel,
                p.secondaryBevel};
    d.paths.clearViewGroup(-1);
    for (int c = 0; c < N; ++c) {
        const int ends = node_cutcount(joint, N, c);
        if (!componentError(d, c) && ends > 0)
            printGroup(d, c, ends);
    }
    d.paths.clearRowViews(0, -1);
    d.paths.clearRowViews(1, -1);
    if (!joint->messages.flag(1)) {
        int added = 0;
        for (int c = 0; c < N; ++c)
            if (c == 0 || !componentError(d, c))
                added += renderRows(d, c, node_cutcount(joint, N, c));
        if (added == 0)
            joint->addMessage(NOTHING_TO_DISPLAY, "Nothing to Display");
    }
    for (int c = 0; c < N; ++c)
        joint->markvalid(set, CV_PRINTPATHS, c);
    for (int c = 0; c < N; ++c)
        joint->markvalid(PS_DISP, CV_RENDERPATHS, c);
}
