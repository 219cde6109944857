/*
 * Takes one stored template line and places its points for output, yielding a new path, ordinate
 * crossings or bounds. prepare looks up the shape and caches the unit factor and the cone ends
 * that apply reads, so it has to run before points are transformed and again when the output units
 * or the display shape change. buildPath calls it itself, then sends each point through pointAt to
 * apply. The override calls reach apply through shared fields that stand in for the view's own
 * flip, shift and roll while overrideOn is set.
 */
#include "geometry/template_seam.h"
#include "geometry/template_view.h"

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/joint_face.h"
#include "geometry/layout_face.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/units.h"

int TemplateView::prepare(const char* outUnits, ShapeParams* display)
{
    joint = pathSet ? pathSet->joint : nullptr;
    shape = joint ? joint->shape(component) : nullptr;
    displayShape = display;
    unitScale = units_factor(units, outUnits ? outUnits : "");
    coneMid = 0.0f;
    preparedShift = 0.0f;
    // Only a cone with two different radii is remapped; a cone with equal radii takes the same
    // shift and roll route as the other shapes.
    if (shape && shape->getType() == SHAPE_CONE && shape->radius1 != shape->radius2) {
        coneRemap = 1.0f;
        srcStart = shape->eval(15, 0.0f);
        srcEnd = shape->eval(16, 0.0f);
        // With no display shape the target ends equal the source ends, so the remap in apply
        // leaves x where it was, apart from rounding.
        dstStart = display ? display->eval(15, 0.0f) : srcStart;
        dstEnd = display ? display->eval(16, 0.0f) : srcEnd;
        srcSpan = srcEnd - srcStart;
        dstSpan = dstEnd - dstStart;
        coneMid = (srcEnd + srcStart) * 0.5f;
    } else {
        coneRemap = 0.0f;
        preparedShift = axialShift;
    }
    return 0;
}

int TemplateView::apply(CutPoint* point)
{
    // Such a point, or a view without a shape, is left untouched, and the result is 0 all the
    // same, so callers can't tell from it whether anything moved.
    if (point->param < -9990.0f || !shape)
        return 0;
    const bool over = overrideOn != 0.0f;
    const int f = over ? static_cast<int>(overrideFlip) : flip;
    const float shift = over ? overrideShift : axialShift;
    const float r = over ? overrideRoll : roll;
    if (coneRemap == 0.0f) {
        // The mirror comes before shift and roll; done later, it would negate them as well.
        if (f) {
            point->x = -point->x;
            point->y = -point->y;
            point->angle = -point->angle;
        }
        if (shift != 0.0f)
            shape->shiftAxial(point, shift);
        // Except on a plate, roll is a length along the surface and is divided by the radius to
        // give radians: a roll of 3 on radius 6 turns the point by 0.5.
        if (r != 0.0f)
            shape->rotate(point, shape->getType() == SHAPE_PLATE ? r : r / shape->radius1);
        if (unitScale != 1.0f) {
            point->x *= unitScale;
            point->y *= unitScale;
            point->radius *= unitScale;
            if (shape->getType() == SHAPE_PLATE)
                point->angle *= unitScale;
        }
        return 0;
    }
    // On a flipped cone the roll goes in negated and ahead of the mirror, which then changes the
    // sign of the angle again. The second radius is used because the mirror swaps the ends.
    if (f) {
        if (r != 0.0f)
            shape->rotate(point, -r / shape->radius2);
        // Mirrors about the middle of the cone: with ends at 2 and 10 the middle is 6, so x = 2
        // becomes 10.
        point->x = 2.0f * coneMid - point->x;
        point->y = -point->y;
        point->angle = -point->angle;
    } else if (r != 0.0f) {
        shape->rotate(point, r / shape->radius1);
    }
    // Linear map from source ends to display ends: with 2..10 shown on 0..4, x = 4 becomes 0 + 4 *
    // 2 / 8 = 1. An override skips this step.
    if (!over)
        point->x = dstStart + (dstEnd - dstStart) * (point->x - srcStart) / srcSpan;
    if (unitScale != 1.0f) {
        point->y *= unitScale;
        point->radius *= unitScale;
    }
    return 0;
}

// Needs an earlier prepare. Only the switch is cleared afterwards; the other three fields keep
// their last values, which are ignored while it is off.
int TemplateView::applyOverride(CutPoint* point, int overFlip, float overShift, float overRoll)
{
    overrideOn = 1.0f;
    overrideFlip = static_cast<float>(overFlip);
    overrideShift = overShift;
    overrideRoll = overRoll;
    apply(point);
    overrideOn = 0.0f;
    return 0;
}

CutPath* TemplateView::path(int row)
{
    return pathSet ? pathSet->templatePath(row, component, end, lineKind) : nullptr;
}

int TemplateView::pathSize(int row)
{
    const CutPath* p = path(row);
    return p ? p->count() : 0;
}

int TemplateView::isReversed(int row)
{
    const CutPath* p = path(row);
    return p ? p->reversed : 0;
}

// The row must name an existing line, as the path is used without a null check. A point marked
// CUTPOINT_NONE is copied but not transformed.
int TemplateView::pointAt(CutPoint* out, int i, int row)
{
    if (!shape)
        return 1;
    *out = *path(row)->wrapAt(i);
    if (out->param != CUTPOINT_NONE)
        apply(out);
    return 0;
}

int TemplateView::transformCopy(CutPoint* dst, const CutPoint* src)
{
    *dst = *src;
    if (src->param != CUTPOINT_NONE)
        apply(dst);
    return 0;
}

int TemplateView::flipInForce() const
{
    return overrideOn != 0.0f ? static_cast<int>(overrideFlip) : flip;
}

void TemplateView::buildPath(CutPath* out, const char* outUnits, int row, ShapeParams* display,
                             JointFace* outJoint, int outComponent)
{
    // The output is emptied before the line is read, so it must not be the stored line itself.
    out->clear();
    CutPath* line = path(row);
    prepare(outUnits, display);
    if (line && line->count() > 0) {
        CutPoint p;
        CutPoint lastAppended;
        int dropped = 0;
        for (int i = 0; i < line->count(); ++i) {
            pointAt(&p, i, row);
            // Compares with the last point kept, not the one just before, so slow drift is not
            // lost: at x = 0, 0.00006 and 0.00012 the second point is dropped and the third kept.
            if (out->count() == 0 || std::fabs(p.y - lastAppended.y) > 0.0001f ||
                std::fabs(p.x - lastAppended.x) > 0.0001f) {
                out->push(&p);
                lastAppended = p;
                dropped = 0;
            } else {
                ++dropped;
            }
        }
        // When the line ends in dropped points, its final point is added after all, so that the
        // path still ends exactly where the line does.
        if (dropped > 0)
            out->push(&p);
    }
    out->joint = outJoint;
    out->component = outComponent;
    if (line) {
        out->kind = line->kind;
        out->reversed = line->reversed ? 1 : 0;
    }
    out->circumference = display ? display->radius1 * GEOM_TWO_PI : 0.0f;
    // A flip negates y and so turns the direction of the run round; the order of the points is
    // turned to match.
    if (flipInForce())
        out->reverse();
}

void TemplateView::buildPathOverride(CutPath* out, const char* outUnits, int row,
                                     ShapeParams* display, JointFace* outJoint, int outComponent,
                                     int overFlip, float overShift, float overRoll)
{
    // The switch stays on for the whole build, so that both the points and the final reversal
    // follow the override flip.
    overrideOn = 1.0f;
    overrideFlip = static_cast<float>(overFlip);
    overrideShift = overShift;
    overrideRoll = overRoll;
    buildPath(out, outUnits, row, display, outJoint, outComponent);
    overrideOn = 0.0f;
}

int TemplateView::ordinates(CutPath* out, float position, int index, const char* outUnits, int row,
                            ShapeParams* display)
{
    // The caller must have set the joint and component of out, since the temporary path takes them
    // from there.
    CutPath built;
    buildPath(&built, outUnits, row, display, out->joint, out->component);
    built.ordinateCrossings(out, position, index, flip);
    return 0;
}

void TemplateView::extendBounds(Bounds* bounds, const char* outUnits, LayoutFace* layout, int row,
                                ShapeParams* display)
{
    CutPath* line = path(row);
    if (!line || line->count() == 0)
        return;
    const bool wrap = layout && layout->wrapsNearZero();
    JointFace* owner = pathSet ? pathSet->joint : nullptr;
    // Looked up afresh because prepare may not have run yet; without a display shape it isn't run
    // here at all, and the points keep their stored coordinates.
    ShapeParams* own = owner ? owner->shape(component) : nullptr;
    auto extend = [bounds](const CutPoint& p) { bounds->extend(Bounds{p.x, p.y, p.x, p.y}); };
    for (const CutPoint* src : line->points) {
        CutPoint copy = *src;
        if (wrap && own)
            seam_onto_template(*own, &copy);
        if (display) {
            prepare(outUnits, display);
            apply(&copy);
        }
        bool seam = false;
        CutPoint seamCopy;
        if (layout) {
            ShapeParams* part = layout->partParams();
            if (wrap && part)
                seam_onto_template(*part, &copy);
            // A point on the seam lies on both edges of the layout, so it is counted twice, the
            // second time near the opposite angle. The copy is taken before wrapPoint changes the
            // point.
            seam = seam_on_edge(copy);
            if (seam)
                seamCopy = copy;
            layout->wrapPoint(&copy, &copy.y);
        }
        extend(copy);
        if (seam) {
            ShapeParams* part = layout->partParams();
            if (wrap && part)
                seam_near_angle(*part, &seamCopy, -seamCopy.angle);
            layout->wrapPoint(&seamCopy, &seamCopy.y);
            extend(seamCopy);
        }
    }
}
