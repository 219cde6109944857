// The reducer's print declaration, where all its lines are made: the
// layout, eight cut lines swept with its own DoPoint and mapped onto the
// three templates, the outlines by bevel type, the print and render views,
// the quadrant points and the path state.
#include "modules/cone/conereducer.h"

#include <cstring>
#include <iterator>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/gen_cut_line.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"

namespace {

constexpr int KEEP_REVERSED = -1;

// One cut line: its (component, end, kind), its sweep radii (a radius of
// shape i, its wall taken off when inside), the reversed flag it is given
// and the radius it is unrolled at.
struct LineRow {
    int component, end, kind;
    int shapeA, shapeB;  // which shape's radius1 the sweep radii are
    int reversed;
    int mapShape;
};
const LineRow lines[] = {
    {0, 0, 0, 0, 1, KEEP_REVERSED, 0}, {0, 0, 1, 0, 1, KEEP_REVERSED, 0}, {2, 0, 0, 1, 2, 0, 2},
    {2, 0, 1, 1, 2, 0, 2},             {1, 0, 0, 0, 1, 0, 1},             {1, 0, 1, 0, 1, 0, 1},
    {1, 1, 0, 1, 2, 1, 1},             {1, 1, 1, 1, 2, 1, 1},
};

struct End {
    int component, end;
};
// The order the outlines are declared in.
const End declaredEnds[] = {{0, 0}, {2, 0}, {1, 0}, {1, 1}};

float radiusOf(JointWindow* joint, int shape, int kind)
{
    const ShapeParams* s = joint->shape(shape);
    if (!s)
        return 0.0f;
    return kind == 0 ? s->radius1 : s->radius1 - s->thickness;
}

void sweepLines(JointWindow* joint, int set)
{
    PathSet& paths = joint->paths;
    const std::string units = conereducer_params(joint).units;  // a copy: the sweeps read the record again
    for (const LineRow& row : lines) {
        CutPath* cut = paths.cutLine(set, row.component, row.end, row.kind);
        CutPath* flat = paths.templatePath(set, row.component, row.end, row.kind);
        if (!cut || !flat)
            continue;
        GenCutLineArgs args;
        args.radius1 = radiusOf(joint, row.shapeA, row.kind);
        args.radius2 = radiusOf(joint, row.shapeB, row.kind);
        // The print set is swept as finely as the printed length asks: the
        // sweep's own count for nothing asked is four points a turn.
        args.steps = set == PS_DISP ? settings_resolution() : print_steps(GEOM_TWO_PI * args.radius2, units.c_str());
        args.component = row.component;
        args.end = row.end;
        args.flags = 0;
        args.resolution = settings_text("Resolution");
        cut->genCutLine(args);
        if (row.reversed != KEEP_REVERSED)
            cut->reversed = row.reversed;
        cut->mapTo(flat, radiusOf(joint, row.mapShape, row.kind), row.component, 0);
    }
}

void lineViews(JointWindow* joint, const End& e, int kind, int pen, int flags)
{
    PathSet& paths = joint->paths;
    const char* units = joint->getS("Units");
    const int c = e.component;
    paths.addView(pen, c, &paths, c, e.end, kind, c, units, 1, pen, flags, 0.0f, 0.0f, 0);
}

void bevelcutViews(JointWindow* joint, const End& e)
{
    PathSet& paths = joint->paths;
    const char* units = joint->getS("Units");
    const int c = e.component;
    lineViews(joint, e, 0, 0, 1);
    lineViews(joint, e, 1, 1, 0);
    paths.addRowView(0, c, &paths, c, e.end, 0, c, units, 1, 0, 1, 0.0f, 0.0f, 0);
    paths.addRowView(1, c, &paths, c, e.end, 1, c, units, 1, 1, 0, 0.0f, 0.0f, 0);
}

void outlineViews(JointWindow* joint, const End& e)
{
    PathSet& paths = joint->paths;
    const char* units = joint->getS("Units");
    const int c = e.component;
    paths.addView(2, c, &paths, c, e.end, 2, c, units, 1, 0, 1, 0.0f, 0.0f, 0);
    paths.addRowView(0, c, &paths, c, e.end, 2, c, units, 1, 0, 1, 0.0f, 0.0f, 0);
    paths.addRowView(1, c, &paths, c, e.end, 2, c, units, 1, 1, 0, 0.0f, 0.0f, 0);
}

// far: the point farther along the axis of the two lines, near: the nearer.
void merge(JointWindow* joint, int set, const End& e, bool far)
{
    PathSet& paths = joint->paths;
    CutPath* outline = paths.templatePath(set, e.component, e.end, 2);
    const CutPath* outside = paths.templatePath(set, e.component, e.end, 0);
    const CutPath* inside = paths.templatePath(set, e.component, e.end, 1);
    if (!outline || !outside || !inside)
        return;
    if (far)
        outline->mergeFar(outside, inside);
    else
        outline->mergeNear(outside, inside);
}

CutPoint markerPoint()
{
    CutPoint m;
    m.param = CUTPOINT_NONE;
    m.tag = 1;
    return m;
}

void setMarkers(PathSet& paths, int component, int end)
{
    const CutPoint m = markerPoint();
    for (int i : {0, 2, 4})
        paths.set3DQuadrant(&m, component, end, i);
}

void quadrants(JointWindow* joint)
{
    PathSet& paths = joint->paths;
    const float R0 = radiusOf(joint, 0, 0), R1 = radiusOf(joint, 1, 0), R2 = radiusOf(joint, 2, 0);
    CutPoint p;
    for (const auto& [angle, index] : {std::pair{0.0f, 3}, std::pair{GEOM_PI, 1}}) {
        joint->doPoint(&p, R0, R1, angle, 0, 0, 0);
        p.angle = p.param = conereducer_seam_angle(p.x, p.y);
        p.tag = 0;
        paths.set3DQuadrant(&p, 0, 0, index);
    }
    setMarkers(paths, 0, 0);
    paths.mapQuadrants(0, 0);
    for (const auto& [angle, index] : {std::pair{-GEOM_PI, 1}, std::pair{0.0f, 3}}) {
        joint->doPoint(&p, R1, R2, angle, 2, 0, 0);
        p.angle = conereducer_seam_angle(p.x, p.y);
        p.tag = 0;
        paths.set3DQuadrant(&p, 2, 0, index);
    }
    setMarkers(paths, 2, 0);
    paths.mapQuadrants(2, 0);
    // The cone's ends take the quadrants of the pipes they meet.
    for (const auto& [pipe, end] : {std::pair{0, 0}, std::pair{2, 1}}) {
        for (const auto& [index, param] : {std::pair{3, 0.0f}, std::pair{1, -GEOM_PI}}) {
            paths.quadrant3D(&p, pipe, 0, index, nullptr);
            p.angle = conereducer_seam_angle(p.x, p.y);
            p.tag = 0;
            p.param = param;
            paths.set3DQuadrant(&p, 1, end, index);
        }
        setMarkers(paths, 1, end);
    }
    paths.mapQuadrants(1, 0);
    paths.mapQuadrants(1, 1);
}

}  // namespace

void conereducer_declare_print(JointWindow* joint, int set)
{
    if (joint->isvalid(set, CV_PRINTPATHS, 0) && joint->isvalid(set, CV_PRINTPATHS, 1) &&
        joint->isvalid(set, CV_PRINTPATHS, 2))
        return;
    conereducer_layout(joint);
    PathSet& paths = joint->paths;
    paths.clearViewGroup(-1);
    paths.clearRowViews(0, -1);
    paths.clearRowViews(1, -1);
    JointWindow* first = nullptr;
    JointWindow* second = nullptr;
    conereducer_getchildren(joint, &first, &second);
    if (!first || !second)
        return;
    sweepLines(joint, set);

    const std::string bevel = conereducer_params(joint).bevel;
    if (bevel == "bevelcut") {
        for (const End& e : declaredEnds)
            bevelcutViews(joint, e);
    } else if (bevel == "handbevel") {
        const bool far[] = {true, false, false, true};  // in the order of declaredEnds
        for (int i = 0; i < 4; ++i) {
            merge(joint, set, declaredEnds[i], far[i]);
            outlineViews(joint, declaredEnds[i]);
        }
    } else if (bevel == "perpcut") {
        merge(joint, set, {0, 0}, false);
        merge(joint, set, {1, 0}, true);
        merge(joint, set, {1, 1}, false);
        merge(joint, set, {2, 0}, true);
        conereducer_junctions(joint, set);
        for (const End& e : declaredEnds)
            outlineViews(joint, e);
    }
    quadrants(joint);
    for (int i = 0; i < 3; ++i) {
        if (set == PS_DISP)
            joint->markvalid(PS_DISP, CV_RENDERPATHS, i);
        joint->markvalid(set, CV_PRINTPATHS, i);
    }
}
