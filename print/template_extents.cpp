// What a layout will draw, measured: the template lines, the reference
// points, the ordinate picture, one turn (or the whole circumference) of a
// pipe and the development of a cone, with margins.
#include "print/print_layout.h"

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "geometry/bounds.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "print/print_paths.h"
#include "print/template_parts.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The box grown over one flat (axial, arc) or page (arc, axial) point.
void grow(Bounds& box, float first, float second)
{
    // A point goes in as a box of no size. The first value counts as X, so callers must pass the
    // order the box has at that moment.
    box.extend(Bounds{first, second, first, second});
}

}  // namespace

// Returns 1 without a joint or when the box is inverted, otherwise 0. The box is kept in (axial,
// arc) order first and in (arc, axial) order after the swap, and extents follows it at each keep.
int PrintLayout::preparePaths(int skipMeasure)
{
    if (!joint)
        return 1;
    int printFlags = 0;
    joint->proc(nullptr, WM_USER_GET_PRINTFLAGS, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&printFlags));
    // A module that prints itself ends the work here with 0, and extents is not set by this
    // method.
    if (printFlags & PL_MODULEPRINT) {
        joint->proc(nullptr, WM_USER_PRINTSELF, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(this));
        return 0;
    }

    // Template orientation first: x axial, y arc.
    Bounds box;
    Bounds::resetWide(&box);
    joint->paths.groupBounds(part, &box, this, onScreen);
    // extents is used as a box: x and y hold the minima, z and param the maxima.
    auto keep = [this](const Bounds& b) {
        extents.x = b.minX;
        extents.y = b.minY;
        extents.z = b.maxX;
        extents.param = b.maxY;
    };
    keep(box);
    if (box.minX > box.maxX || box.minY > box.maxY)
        return 1;

    // Starts inverted, and is read only when hasMeasure is set.
    Bounds measureBox{1e9f, 1e10f, -1e11f, -1e8f};
    bool hasMeasure = false;
    if (!skipMeasure && printPaths) {
        printPaths->clear();
        printPaths->buildOrdinates();
        hasMeasure = printPaths->measureExtents(&measureBox) != 0;
    }

    ShapeParams* shape = partParams();
    const char* units = joint->getS("Units");
    const bool wrapSeam = (flags & LF_WRAPSEAM) != 0;
    for (int i : {1, 3}) {
        for (TemplateView* view : joint->paths.viewGroup(part)) {
            if (!view || !(view->flags & VIEW_PRIMARY))
                continue;
            CutPoint q = template_quadrant(view, i);
            if (!template_quadrantpresent(q))
                continue;
            view->prepare(units, shape);
            view->apply(&q);
            if (wrapSeam && radius != 0 && shape)
                seam_onto_template(*shape, &q);
            // wrapXY takes arc first and axial second, hence y before x; the box is still in
            // (axial, arc) order, so grow gets x first.
            wrapXY(&q.y, &q.x);
            grow(box, q.x, q.y);
        }
    }

    // Page orientation from here on: x arc, y axial.
    std::swap(box.minX, box.minY);
    std::swap(box.maxX, box.maxY);
    keep(box);
    if (box.minX > box.maxX || box.minY > box.maxY)
        return 1;

    // Only the axial range gets this margin.
    box.minY -= toUnits(0.1f);
    box.maxY += toUnits(0.1f);

    auto wrappedArc = [this](float arc) {
        float axial = 0;
        wrapXY(&arc, &axial);
        return arc;
    };
    if (partKind == SHAPE_PIPE && radius != 0) {
        // Half a turn to each side: a radius of 2 gives -6.28 and 6.28 before the wrap.
        const float left = wrappedArc(-GEOM_PI * radius);
        const float right = wrappedArc(GEOM_PI * radius);
        if (wrapSeam) {
            // Never more than one turn.
            if (left > box.minX)
                box.minX = left - 0.01f;
            if (box.maxX >= right)
                box.maxX = right;
        }
        // Comes after the limit to one turn, so with both flags a narrow template is still widened
        // to the full turn.
        if (flags & LF_FULLDIAM) {
            box.minX = std::min(box.minX, left);
            box.maxX = std::max(box.maxX, right);
            if (shape && shape->getType() == SHAPE_CONE) {
                box.minY = std::min(box.minY, shape->eval(9, 0));
                box.maxY = std::max(box.maxY, shape->eval(10, 0));
            }
        }
    }

    if (partKind == SHAPE_CONE && (flags & LF_FULLDIAM) && radius != 0 && shape) {
        auto growWrapped = [this, &box](float arc, float axial) {
            wrapXY(&arc, &axial);
            grow(box, arc, axial);
        };
        // The two ends of the cone along its axis: length 10 and offset 4 give -4 and 6.
        for (float axial : {-shape->axialOffset, shape->length - shape->axialOffset}) {
            // Pi and -pi are the same place on the cone, so the angles stop about 0.001 short of
            // them to give the two separate edges of the development.
            for (float angle : {3.1405928f, -3.1405928f, 0.0f}) {
                CutPoint space{};
                CutPoint flat{};
                shape->makePoint(&space, shape->radius1, axial, angle);
                shape->toFlat(&space, &flat);
                growWrapped(flat.y, flat.x);
            }
        }
        // Past a quarter turn each side, a sector is widest at 90 degrees from its middle, not at
        // its edges: with a half angle of 100 degrees the edge reaches only 0.985 of the slant
        // length. The corners above would miss that.
        if (shape->sectorHalfAngle > GEOM_HALF_PI) {
            // The widest points of the development.
            const float axial = -shape->eval(11, 0);
            // The slant length from apex to base: height 12 and a cosine of 0.8 give 15.
            const float arc = shape->apexHeight / std::cos(shape->halfAngle);
            growWrapped(-arc, axial);
            growWrapped(arc, axial);
        }
    }

    // Each corner is wrapped on its own, since the wrap takes arc and axial together.
    if (hasMeasure) {
        for (float cornerArc : {measureBox.minX, measureBox.maxX}) {
            for (float cornerAxial : {measureBox.minY, measureBox.maxY}) {
                float arc = cornerArc, axial = cornerAxial;
                wrapXY(&arc, &axial);
                grow(box, arc, axial);
            }
        }
    }

    // Added after the limit to one turn, which would otherwise cut it off again.
    box.minX -= 0.05f;
    box.minY -= 0.05f;
    box.maxX += 0.05f;
    box.maxY += 0.05f;
    keep(box);
    return 0;
}
