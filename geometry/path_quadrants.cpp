// The five quadrant points of a component end, asked of the module.
#include <cmath>

#include "geometry/geom_constants.h"
#include "geometry/joint_face.h"
#include "geometry/path_set.h"
#include "geometry/units.h"

namespace {

// Flags of every single-point DoPoint call made by the geometry.
constexpr unsigned SINGLE_POINT_FLAGS = 0x50;

// A negative component or end names no slot, as in the line grids.
bool noSlot(int component, int end)
{
    return component < 0 || end < 0;
}

// Adds the point index to the noSlot test, so the setters and readers below return before they
// index a slot or grow a grid.
bool noPoint(int component, int end, int i)
{
    return noSlot(component, end) || i < 0 || i >= QUADRANT_POINTS;
}

}  // namespace

// Grows both grids together, so a slot present in one can be indexed in the other. Every component
// up to the one asked for gets every end up to this one: asking for (1, 1) on empty grids makes
// four ends of five points each. Points already stored keep their values.
int PathSet::ensureQuadrants(int component, int end)
{
    if (noSlot(component, end))
        return 0;
    const size_t c = static_cast<size_t>(component);
    const size_t e = static_cast<size_t>(end);
    for (PointGrid* grid : {&quadrants3D, &quadrantsFlat}) {
        if (c >= grid->size())
            grid->resize(c + 1);
        for (size_t i = 0; i <= c; ++i) {
            auto& ends = (*grid)[i];
            if (e < ends.size())
                continue;
            ends.resize(e + 1);
            for (size_t j = 0; j <= e; ++j) {
                if (ends[j].size() < QUADRANT_POINTS)
                    ends[j].resize(QUADRANT_POINTS);
            }
        }
    }
    return 0;
}

// Refills the five slots in space from the joint's doPoint. The template slots stay as they were
// until mapQuadrants is called, so that call has to come after this one.
int PathSet::computeQuadrants(float radius1, float radius2, int component, int end,
                              float startAngle, unsigned flags)
{
    if (noSlot(component, end))
        return 0;
    ensureQuadrants(component, end);
    // Taken only after ensureQuadrants, because a resize can move the vectors this reference
    // points into.
    auto& slots = quadrants3D.at(component).at(end);
    for (CutPoint& p : slots)
        p = missing_cutpoint();
    flags |= SINGLE_POINT_FLAGS;
    // Point 0 is asked with a second radius of 0, the others with radius2. With a startAngle of 0,
    // points 1 to 4 are asked at -GEOM_PI, -GEOM_HALF_PI, 0 and GEOM_HALF_PI.
    const float radius2Of[QUADRANT_POINTS] = {0.0f, radius2, radius2, radius2, radius2};
    const float angleOf[QUADRANT_POINTS] = {startAngle, startAngle - GEOM_PI,
                                            startAngle - GEOM_HALF_PI, startAngle,
                                            startAngle + GEOM_HALF_PI};
    for (int i = 0; i < QUADRANT_POINTS; ++i) {
        CutPoint& slot = slots.at(i);
        const int code = joint ? joint->doPoint(&slot, radius1, radius2Of[i], angleOf[i], component,
                                                end, flags)
                               : 0;
        // A failed call may have written part of the slot, so the whole record is replaced.
        // Without a joint the slots simply stay missing.
        if (joint && joint->errorInResult(static_cast<unsigned>(code), component))
            slot = missing_cutpoint();
    }
    for (CutPoint& p : slots) {
        if (std::isnan(p.x))
            p = missing_cutpoint();
        else
            p.tag = 0;
    }
    // Must follow the loop above, which sets tags to 0. Points 2 and 4 carry tag 1 even when
    // missing, so absence is told by param and not by tag.
    slots.at(2).tag = 1;
    slots.at(4).tag = 1;
    return 0;
}

void PathSet::mapQuadrants(int component, int end)
{
    if (noSlot(component, end))
        return;
    ensureQuadrants(component, end);
    const auto& space = quadrants3D.at(component).at(end);
    auto& flat = quadrantsFlat.at(component).at(end);
    for (int i = 0; i < QUADRANT_POINTS; ++i) {
        // A missing point is passed on as missing and never reaches mapPoint.
        if (space.at(i).param == CUTPOINT_NONE) {
            flat.at(i) = missing_cutpoint();
            continue;
        }
        if (joint)
            joint->mapPoint(&space.at(i), &flat.at(i), component);
        // Copied after mapPoint, so the tag from space wins over whatever the mapping left there.
        flat.at(i).tag = space.at(i).tag;
        if (std::isnan(flat.at(i).x))
            flat.at(i) = missing_cutpoint();
    }
}

int PathSet::set3DQuadrant(const CutPoint* p, int component, int end, int i)
{
    if (noPoint(component, end, i))
        return 0;
    ensureQuadrants(component, end);
    quadrants3D.at(component).at(end).at(i) = *p;
    return 0;
}

int PathSet::setFlatQuadrant(const CutPoint* p, int component, int end, int i)
{
    if (noPoint(component, end, i))
        return 0;
    ensureQuadrants(component, end);
    quadrantsFlat.at(component).at(end).at(i) = *p;
    return 0;
}

float PathSet::unitsFactorTo(const char* units)
{
    return units_factor(joint ? joint->getS("Units") : "", units);
}

namespace {

// Scales the position alone; param stays, so a missing point is still recognised after conversion.
void scalePosition(CutPoint* p, float f)
{
    p->x *= f;
    p->y *= f;
    p->z *= f;
}

}  // namespace

// Copies the slot and converts only the copy, so repeated reads never scale the stored point
// twice. The result is 0 either way; with a bad index out is left untouched.
int PathSet::quadrant3D(CutPoint* out, int component, int end, int i, const char* units)
{
    if (noPoint(component, end, i))
        return 0;
    ensureQuadrants(component, end);
    *out = quadrants3D.at(component).at(end).at(i);
    if (units)
        scalePosition(out, unitsFactorTo(units));
    return 0;
}

int PathSet::flatQuadrant(CutPoint* out, int component, int end, int i, const char* units)
{
    if (noPoint(component, end, i))
        return 0;
    ensureQuadrants(component, end);
    *out = quadrantsFlat.at(component).at(end).at(i);
    if (units)
        scalePosition(out, unitsFactorTo(units));
    return 0;
}
