// The builder of a pipe or cone part: the part's extent, axis and end
// points, its outer and inner line sets with the square ends, clamping of
// cut lines at fixed ends, then the cut faces, the wall strips, the end
// faces and the annotation in that order.
#include "model3d/part_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/bounds.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/ordinate_reach.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_view.h"
#include "model3d/colour_setting.h"
#include "model3d/cut_angles.h"
#include "model3d/part_build.h"
#include "model3d/wall_mesher.h"

namespace {

// A render view pair that can be meshed: the inner partner exists and the
// outer line, when it has three points, has a partner of at least two.
bool usablePair(PathSet::ViewList& row0, PathSet::ViewList& row1, int i)
{
    if (static_cast<size_t>(i) >= row1.size() || !row0[static_cast<size_t>(i)] || !row1[static_cast<size_t>(i)])
        return false;
    CutPath* outer = row0[static_cast<size_t>(i)]->path(PS_DISP);
    CutPath* inner = row1[static_cast<size_t>(i)]->path(PS_DISP);
    if (!outer || !inner)
        return false;
    return outer->count() < 3 || inner->count() >= 2;
}

CutPoint moved(const CutPoint& p, const CutPoint& d, float s)
{
    CutPoint q = p;
    q.x += s * d.x;
    q.y += s * d.y;
    q.z += s * d.z;
    return q;
}

void setUp(PartBuild& b, JointFace* joint, int component, int steps, const CutPoint* offset, int flags)
{
    b.joint = joint;
    b.component = component;
    // Fewer than four steps would flatten the tube to nothing.
    b.steps = steps < 4 ? 4 : steps;
    b.offset = offset;
    if (offset) {
        b.offsetStore[0] = offset->x;
        b.offsetStore[1] = offset->y;
        b.offsetStore[2] = offset->z;
    }
    b.ownFrame = flags & BP_OWNFRAME;
    const char* units = joint->getS("Units");
    b.units = units ? units : "in";
    b.shape = joint->shape(component);
    b.partColour = joint->hasMessage(component, "-RenderColor") ? PART_MARKED_COLOUR : PART_WALL_COLOUR;
    PathSet* paths = joint->pathStore();
    b.count = paths ? static_cast<int>(paths->rowViews(0, component).size()) : 0;
    const float od = joint->odOf(component);
    b.outerRadius = od * 0.5f;
    b.innerRadius = joint->wallOf(component) * 0.5f;
    b.stripHalfWidth = od / 180.0f;
    const char* annotate = joint->setting("Annotate");
    b.annotate = joint->settingInt("Annotate");
    if (annotate == nullptr)
        b.annotate = 0;
    b.axisColour = model3d_parsecolor(joint->setting("LineColorAxis"));
}

// The strips' positions made final and the cut lines' points made columns:
// a line point near a position is moved onto it (by less than the strips'
// merge distance), a point farther from every position becomes one, and
// every position that a line segment passes is inserted into the line
// (and a run along a position keeps only its ends). A point's position is its arc length around the axis: on a pipe its y, on
// a cone its angle at the outer radius (a cone point keeps its place in the
// development, which the ordinate's crossing then lands on exactly).
void alignColumns(PartBuild& b, bool cone)
{
    model3d_partpositions(b);
    const float r = b.outerRadius;
    const float turn = GEOM_TWO_PI * r;
    const float half = GEOM_PI * r;
    const float near = 0.0001f * r;
    std::vector<float>& a = b.positions;
    const auto arcOf = [cone, r](const CutPoint& p) { return cone ? p.angle * r : p.y; };
    // The positions stay sorted, so that the nearest one and those within
    // a segment's span are looked up rather than searched for.
    std::sort(a.begin(), a.end());
    // The position nearest to y (wrapped into the first turn; the lower of
    // two as near), or y itself.
    const auto nearest = [&a](float y, float* d) {
        float best = y;
        *d = 1e30f;
        const auto it = std::lower_bound(a.begin(), a.end(), y);
        if (it != a.begin() && std::fabs(*(it - 1) - y) < *d) {
            *d = std::fabs(*(it - 1) - y);
            best = *(it - 1);
        }
        if (it != a.end() && std::fabs(*it - y) < *d) {
            *d = std::fabs(*it - y);
            best = *it;
        }
        return best;
    };
    for (int i = 0; i < b.count; ++i)
        for (CutPath* line : {&b.outerLines[static_cast<size_t>(i)], &b.innerLines[static_cast<size_t>(i)]})
            for (CutPoint* p : line->points) {
                const float arc = arcOf(*p);
                if (!std::isfinite(arc))
                    continue;
                const float shift = turn * std::round(arc / turn);
                const float y = arc - shift;
                float d = 0.0f;
                const float v = nearest(y, &d);
                if (d <= near) {
                    if (!cone)
                        p->y = v + shift;
                    p->angle = (v + shift) / r;
                } else if (y > -half && y < half && y / r < GEOM_PI - 0.001f) {
                    a.insert(std::lower_bound(a.begin(), a.end(), y), y);
                }
            }
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    for (int i = 0; i < b.count; ++i)
        for (CutPath* line : {&b.outerLines[static_cast<size_t>(i)], &b.innerLines[static_cast<size_t>(i)]}) {
            if (line->count() < 2)
                continue;
            std::vector<CutPoint*> refined;
            refined.push_back(line->points[0]);
            for (int k = 1; k < line->count(); ++k) {
                const CutPoint& P = *line->points[static_cast<size_t>(k - 1)];
                CutPoint* Q = line->points[static_cast<size_t>(k)];
                const float py = arcOf(P), qy = arcOf(*Q);
                const float lo = std::fmin(py, qy), hi = std::fmax(py, qy);
                std::vector<float> cuts;
                // A cone line's step across the seam of the development is
                // no segment that an ordinate crosses.
                const bool seamStep = cone && !(std::fabs(qy - py) < 0.7f * half);
                // The positions a turn back, at, and a turn on that fall
                // strictly inside the span, each tested as it is computed.
                const float slack = 0.001f * turn;
                for (int k = -1; k <= 1 && !seamStep; ++k) {
                    const float shift = static_cast<float>(k) * turn;
                    auto it = std::lower_bound(a.begin(), a.end(), lo - shift - slack);
                    for (; it != a.end() && *it <= hi - shift + slack; ++it) {
                        const float s = k < 0 ? *it - turn : k > 0 ? *it + turn : *it;
                        if (s > lo && s < hi)
                            cuts.push_back(s);
                    }
                }
                std::sort(cuts.begin(), cuts.end());
                if (qy < py)
                    std::reverse(cuts.begin(), cuts.end());
                for (const float s : cuts) {
                    const float g = (s - py) / (qy - py);
                    CutPoint* m = new CutPoint(P);
                    m->x = P.x + g * (Q->x - P.x);
                    m->y = cone ? P.y + g * (Q->y - P.y) : s;
                    m->z = P.z + g * (Q->z - P.z);
                    m->param = P.param + g * (Q->param - P.param);
                    m->radius = P.radius + g * (Q->radius - P.radius);
                    m->angle = s / r;
                    refined.push_back(m);
                }
                refined.push_back(Q);
            }
            // A run along a column is one edge of the wall there: its inner
            // points go, so that the cut face has that edge too.
            std::vector<CutPoint*> kept;
            for (size_t k = 0; k < refined.size(); ++k) {
                CutPoint* p = refined[k];
                if (!kept.empty() && k + 1 < refined.size() && arcOf(*kept.back()) == arcOf(*p) &&
                    arcOf(*refined[k + 1]) == arcOf(*p)) {
                    delete p;
                    continue;
                }
                kept.push_back(p);
            }
            line->points.swap(kept);
            line->cachedLength = -1.0f;
        }
    b.positionsReady = true;
}

}  // namespace

int model3d_buildpart(JointFace* joint, int reserved, int component, int steps, const CutPoint* offset,
                      float* lowEnd, float* highEnd, int lowMode, int highMode, int flags)
{
    PartBuild b;
    return model3d_buildpart(joint, reserved, component, steps, offset, lowEnd, highEnd, lowMode, highMode, flags,
                             &b);
}

int model3d_buildpart(JointFace* joint, int, int component, int steps, const CutPoint* offset, float* lowEnd,
                      float* highEnd, int lowMode, int highMode, int flags, PartBuild* state)
{
    if (!joint || !state)
        return 0;
    PartBuild& b = *state;
    setUp(b, joint, component, steps, offset, flags);
    const int c = component;
    const float r = b.outerRadius;
    const float ri = b.innerRadius;
    ShapeParams* shape = b.shape;
    PathSet* paths = joint->pathStore();
    static PathSet::ViewList noViews;
    PathSet::ViewList& row0 = paths ? paths->rowViews(0, c) : noViews;
    PathSet::ViewList& row1 = paths ? paths->rowViews(1, c) : noViews;

    if (b.count > 0 && r > 0.0f) {
        if (shape && shape->getType() == SHAPE_CONE)
            model3d_cutangles_cone(joint, &b.positions, c, b.steps, r);
        else
            model3d_cutangles_pipe(joint, &b.positions, c, b.steps, r);
    }

    // Bounds and the ends the lines cut.
    Bounds bounds;
    bounds.reset();
    int level = 1;
    for (int i = 0; i < b.count; ++i) {
        if (!usablePair(row0, row1, i))
            continue;
        TemplateView* v = row0[static_cast<size_t>(i)];
        v->extendBounds(&bounds, b.units, nullptr, PS_DISP, shape);
        const CutPath* line = v->path(PS_DISP);
        if (line->count() < 3)
            continue;
        if (line->kind == PM_ENDCUT) {
            if ((v->flip != 0) != (line->reversed != 0)) {
                b.highCut = 1;
            } else {
                b.lowCut = 1;
                --level;
            }
        } else if (line->kind == PM_PLUGCUT) {
            b.lowCut = 1;
            b.highCut = 1;
            --level;
        }
    }
    b.startLevel = level <= 0 ? level : 0;

    // Extent.
    float low = std::fmin(bounds.minX - r, -r);
    float high = bounds.maxX + r;
    if (lowEnd && (*lowEnd < low || lowMode != EM_EXTEND))
        low = *lowEnd;
    if (highEnd && (*highEnd > high || highMode != EM_EXTEND))
        high = *highEnd;
    if (lowEnd)
        *lowEnd = low;
    if (highEnd)
        *highEnd = high;
    b.lowX = low;
    b.highX = high;

    // A part of no radius, or without a surface, has no wall.
    if (!(r > 0.0f) || !shape)
        return 0;

    // Axis and end points.
    const float insideRadius = shape->radius1 - shape->thickness;
    if (b.ownFrame) {
        shape->makePoint(&b.axisLow, 0.0f, b.lowX, 0.0f);
        shape->makePoint(&b.axisHigh, 0.0f, b.highX, 0.0f);
        b.axisDir = vector3(0.0f, 0.0f, 1.0f);
        shape->makePoint(&b.outLow, r, b.lowX, 0.0f);
        shape->makePoint(&b.outHigh, r, b.highX, 0.0f);
        CutPoint flat;
        shape->toFlat(&b.outLow, &flat);
        shape->toSpace(&b.inLow, &flat, insideRadius);
        shape->toFlat(&b.outHigh, &flat);
        shape->toSpace(&b.inHigh, &flat, insideRadius);
    } else {
        joint->do3DPoint(&b.axisLow, c, 0.0f, b.lowX, 0.0f);
        joint->do3DPoint(&b.axisHigh, c, 0.0f, b.highX, 0.0f);
        CutPoint d = vector3(b.axisHigh.x - b.axisLow.x, b.axisHigh.y - b.axisLow.y, b.axisHigh.z - b.axisLow.z);
        const float len = d.norm();
        if (len > 0.0f && std::isfinite(len)) {
            b.axisDir = vector3(d.x / len, d.y / len, d.z / len);
        } else {
            // Equal ends give no direction: the shape's axis through the module.
            CutPoint a0, a1;
            joint->do3DPoint(&a0, c, 0.0f, 0.0f, 0.0f);
            joint->do3DPoint(&a1, c, 0.0f, 1.0f, 0.0f);
            CutPoint e = vector3(a1.x - a0.x, a1.y - a0.y, a1.z - a0.z);
            b.axisDir.unit(e);
        }
        joint->do3DPoint(&b.outLow, c, r, b.lowX, 0.0f);
        joint->do3DPoint(&b.outHigh, c, r, b.highX, 0.0f);
        CutPoint flat;
        joint->mapPoint(&b.outLow, &flat, c);
        joint->mapTo3D(&b.inLow, &flat, c, r, insideRadius, 0);
        joint->mapPoint(&b.outHigh, &flat, c);
        joint->mapTo3D(&b.inHigh, &flat, c, r, insideRadius, 0);
    }

    // Outer and inner lines.
    const int n = b.count;
    b.outerLines.reset(new CutPath[static_cast<size_t>(n + 2)]);
    b.innerLines.reset(new CutPath[static_cast<size_t>(n + 2)]);
    for (int i = 0; i < n; ++i) {
        if (!usablePair(row0, row1, i))
            continue;
        CutPath built;
        row0[static_cast<size_t>(i)]->buildPath(&built, b.units, PS_DISP, shape, joint, c);
        b.outerLines[static_cast<size_t>(i)].copyContinuous(&built);
        built.clear();
        row1[static_cast<size_t>(i)]->buildPath(&built, b.units, PS_DISP, shape, joint, c);
        b.innerLines[static_cast<size_t>(i)].copyContinuous(&built);
        CutPath& outer = b.outerLines[static_cast<size_t>(i)];
        CutPath& inner = b.innerLines[static_cast<size_t>(i)];
        if (outer.count() >= 3 && inner.count() >= 2) {
            const float d = outer.points[1]->angle - inner.points[1]->angle;
            if (d > GEOM_PI)
                outer.rotate(-GEOM_TWO_PI);
            else if (d < -GEOM_PI)
                outer.rotate(GEOM_TWO_PI);
        }
    }

    // Square ends for the cut faces.
    for (int s = 0; s < 2; ++s) {
        const bool cut = s == 0 ? b.lowCut : b.highCut;
        const float x = s == 0 ? b.lowX : b.highX;
        CutPath& outer = b.outerLines[static_cast<size_t>(n + s)];
        CutPath& inner = b.innerLines[static_cast<size_t>(n + s)];
        if (!cut) {
            for (int j = 0; j <= b.steps; ++j) {
                const float a = static_cast<float>(j) * GEOM_TWO_PI / static_cast<float>(b.steps) - GEOM_PI;
                CutPoint p3, flat;
                joint->do3DPoint(&p3, c, r, x, a);
                joint->mapPoint(&p3, &flat, c);
                outer.push(&flat);
                joint->do3DPoint(&p3, c, ri, x, a);
                joint->mapPoint(&p3, &flat, c);
                inner.push(&flat);
            }
        }
        for (CutPath* line : {&outer, &inner}) {
            line->reversed = s;
            line->kind = PM_ENDCUT;
            line->component = c;
            line->joint = joint;
            line->circumference = GEOM_TWO_PI * shape->radius1;
            line->cachedLength = -1.0f;
        }
    }

    // Cut lines pulled back onto a clamped end.
    for (int s = 0; s < 2; ++s) {
        const int mode = s == 0 ? lowMode : highMode;
        const int cut = s == 0 ? b.lowCut : b.highCut;
        if (mode != EM_CLAMP || cut != 1)
            continue;
        const float x = s == 0 ? b.lowX : b.highX;
        CutPoint ref;
        joint->do3DPoint(&ref, c, r, x, 0.0f);
        for (int i = 0; i < n; ++i) {
            const CutPath& outer = b.outerLines[static_cast<size_t>(i)];
            if (outer.kind != PM_ENDCUT || outer.reversed != s)
                continue;
            for (CutPath* line : {&b.outerLines[static_cast<size_t>(i)], &b.innerLines[static_cast<size_t>(i)]}) {
                for (CutPoint* p : line->points) {
                    CutPoint Q;
                    joint->mapTo3D(&Q, p, c, r, r, 0);
                    const float d = plane_distance(b.axisDir, ref, Q);
                    if (s == 0 ? d < 0.0f : d > 0.0f) {
                        CutPoint onEnd, flat;
                        joint->do3DPoint(&onEnd, c, r, x, Q.angle);
                        flat = *p;
                        joint->mapPoint(&onEnd, &flat, c);
                        flat.param = Q.param;
                        flat.radius = Q.radius;
                        *p = flat;
                        ref = onEnd;
                    }
                }
                line->cachedLength = -1.0f;
            }
        }
    }

    // The faces along the cuts, the walls, the end faces. The wall's
    // columns and the cut lines' points are made one set first: the
    // positions the faces add are collected by a walk that draws nothing,
    // every line point becomes a column and every column crossing a line a
    // point of it, so that the walls meet the cut faces edge to edge.
    if (n > 0) {
        MeshTrace walk;
        walk.emit = false;
        model3d_meshsurface(n + 2, 0, n, b.outerLines.get(), b.innerLines.get(), c, nullptr, joint, r, ri,
                            static_cast<unsigned>(b.ownFrame), b.axisDir, b.units, 0.0f, shape, offset,
                            &b.positions, b.outLow, b.outHigh, b.inLow, b.inHigh, PART_CUT_COLOUR, &walk);
        alignColumns(b, shape->getType() == SHAPE_CONE);
    }
    // The render lines stay as they are from here on (only the square
    // ends' lines n and n + 1 are cleared and refilled): their reaches
    // serve the cut faces, the strips and the end faces.
    // A pipe's lines are never crossed round a cone's axis: their reaches
    // leave the angle spans out.
    const bool cone = shape->getType() == SHAPE_CONE;
    const auto reachOf = [cone](const CutPath& line) {
        return cone ? OrdinateReach(line) : OrdinateReach::onPipe(line);
    };
    MeshReaches reaches;
    reaches.outside.reserve(static_cast<size_t>(n));
    reaches.inside.reserve(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        reaches.outside.push_back(reachOf(b.outerLines[static_cast<size_t>(j)]));
        reaches.inside.push_back(reachOf(b.innerLines[static_cast<size_t>(j)]));
    }
    model3d_meshsurface(n + 2, 0, n, b.outerLines.get(), b.innerLines.get(), c, nullptr, joint, r, ri,
                        static_cast<unsigned>(b.ownFrame), b.axisDir, b.units, 0.0f, shape, offset,
                        b.positionsReady ? nullptr : &b.positions, b.outLow, b.outHigh, b.inLow, b.inHigh,
                        PART_CUT_COLOUR, nullptr, &reaches);
    b.outerLines[static_cast<size_t>(n)].clear();
    b.outerLines[static_cast<size_t>(n + 1)].clear();
    b.innerLines[static_cast<size_t>(n)].clear();
    b.innerLines[static_cast<size_t>(n + 1)].clear();
    if (b.highX - b.lowX > 0.0f) {
        model3d_partstrips(b, &reaches);
        model3d_meshsurface(n + 2, n, n + 2, b.outerLines.get(), b.innerLines.get(), c, nullptr, joint, r, ri,
                            static_cast<unsigned>(b.ownFrame), b.axisDir, b.units, 0.0f, shape, offset, nullptr,
                            moved(b.outLow, b.axisDir, -1.0f), moved(b.outHigh, b.axisDir, 1.0f),
                            moved(b.inLow, b.axisDir, -1.0f), moved(b.inHigh, b.axisDir, 1.0f), PART_END_COLOUR,
                            nullptr, &reaches);
    }
    model3d_partannotate(b);
    return 0;
}
