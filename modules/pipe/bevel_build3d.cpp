// The bevel's 3D scene: the plate built from its hole lines and sized to
// hold them, and the pipe's wall from its cut end up; exploded, the pipe
// moves away along its axis (or, for a pipe passed through to the far
// face, back through the plate).
#include "modules/pipe/bevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"
#include "geometry/geom_helpers.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "model3d/plate_builder.h"
#include "model3d/text3d.h"
#include "modules/kit/module_kit.h"

namespace {

constexpr int END_FITTED = 2;  // the builder fits the wall's ends to its render views
constexpr float PLATE_LABEL_DEPTH = 0.06f;

// flatQuadrant gives its answer through the point itself, so a quadrant that was never computed is
// known by its param mark alone; its coordinates must not be used for sizing before this test.
bool missing(const CutPoint& p)
{
    return p.param == CUTPOINT_NONE;
}

// Writes in the plate's own tilted frame, turned into y and z by theta: a runs along the plate and
// k lifts the text off its face, so that the letters do not sink into the surface. All sizes scale
// with the width: at 12, g is 1, the lift 0.06 and the text starts at x = -5.3.
void plateLabel(JointWindow* joint, const BevelScene& s, float theta)
{
    if (!kit_annotate())
        return;
    const float g = s.width / 12.0f;
    const float k = 0.06f * g;
    const float a = -0.5f * s.length + g;
    Text3D writer;
    writer.init(joint, BEVEL_PLATE);
    writer.setDepth(PLATE_LABEL_DEPTH);
    const CutPoint origin = vector3(-0.5f * s.width + 0.7f * g, k * std::cos(theta) - a * std::sin(theta),
                                    k * std::sin(theta) + a * std::cos(theta));
    writer.drawText("plate", origin, vector3(1.0f, 0.0f, 0.0f), vector3(0.0f, std::sin(theta), -std::cos(theta)), 0.0f,
                    g, TEXT3D_FRONTONLY, KIT_LABEL_COLOUR);
}

}  // namespace

BevelScene bevel_scene(JointWindow* joint)
{
    const BevelParams p = bevel_params(joint);
    const float t = p.plate;
    BevelScene s;
    float D = p.od;
    const ShapeParams* pipe = joint->shape(BEVEL_PIPE);
    if (p.cone) {
        D = p.R;
        s.start = pipe ? -pipe->axialOffset : 0.0f;
        s.end = pipe ? pipe->length - pipe->axialOffset : 0.0f;
        s.endMode = END_FITTED;
    } else {
        // The cosine of 90 - Theta is the sine of Theta. With OD 6, plate 0.5 and 70 degrees,
        // slant is 0.940 and end 3.46. A pipe passed right through starts at -3.99, lower by the
        // plate's thickness measured along the axis; the other choices keep start at 0.
        const float slant = std::cos((90.0f - p.thetaDegrees) / 180.0f * GEOM_PI);
        s.end = (p.od + t) / slant * 0.5f;
        if (p.surfaceKeyword == "insidepipe")
            s.start = -s.end - t / slant;
    }
    // Without hole lines there is nothing to measure, so the plate is sized from the parameters
    // alone: for the same pipe, 9 wide and about 9.57 long.
    const PathSet::ViewList& plateViews = joint->paths.rowViews(0, BEVEL_PLATE);
    if (plateViews.empty()) {
        s.width = 1.5f * D;
        s.length = t / std::tan(p.theta) + D / std::sin(p.theta) + 0.5f * D;
        return s;
    }
    s.width = s.length = 1.4f * D;
    const float radiusMax = pipe ? pipe->radiusMax : p.R;
    const char* units = p.units.c_str();
    CutPoint q1, q3, q4;
    joint->paths.flatQuadrant(&q1, BEVEL_PLATE, 0, 1, units);
    joint->paths.flatQuadrant(&q3, BEVEL_PLATE, 0, 3, units);
    joint->paths.flatQuadrant(&q4, BEVEL_PLATE, 0, 4, units);
    // The width is taken from the hole's y extent but tested against its x.
    if (!missing(q4))
        s.width = 2.5f * std::fabs(q4.y);
    if (radiusMax > std::fabs(q4.x))
        s.width = 2.6f * radiusMax;
    // Quadrants 1 and 3 are opposite ends of the hole along the tilted axis. The larger distance
    // counts because the plate is centred, and a pipe radius above it takes over the length.
    const float M = std::max(std::fabs(q1.x), std::fabs(q3.x));
    if (!missing(q1))
        s.length = 2.6f * M;
    if (radiusMax > M)
        s.length = 2.6f * radiusMax;
    // Through the thickness the hole shifts by t / tan(theta) along the plate, so room is added at
    // both ends: 0.36 in all for t = 0.5 at 70 degrees. Past 90 degrees the tangent is negative,
    // and fabs keeps this an addition.
    s.length += std::fabs(2.0f * t / std::tan(p.theta));
    return s;
}

CutPoint bevel_explode(JointWindow* joint, float start, float end)
{
    const BevelParams p = bevel_params(joint);
    CutPoint O;
    // The distance is the wall's own length plus two plate thicknesses, for example 3.46 + 1 =
    // 4.46, taken along the pipe's axis.
    bevel_do3dpoint(joint, &O, BEVEL_PIPE, 0.0f, 2.0f * p.plate + (end - start), 0.0f);
    const ShapeParams* pipe = joint->shape(BEVEL_PIPE);
    const bool apexBelow = pipe && pipe->apexHeight < 0.0f;
    if (p.surfaceKeyword == "insidepipe" && apexBelow) {
        O = vector3(0.0f, 0.0f, -O.z);
    } else if (p.surfaceKeyword == "insidewall") {
        if (p.secondaryKeyword == "perpcut") {
            if (p.cone) {
                // Turns the offset about x by theta - 90 degrees, so that one lying on the z axis
                // ends up along the plate's normal; at 90 degrees nothing changes. Both results
                // are computed before O is written, as each needs the old y and z.
                const float a = p.theta - GEOM_HALF_PI;
                const float y = O.y * std::cos(a) - O.z * std::sin(a);
                const float z = O.y * std::sin(a) + O.z * std::cos(a);
                O.y = y;
                O.z = z;
            }
        } else if (apexBelow) {
            O = vector3(0.0f, 0.0f, -O.z);
        }
    }
    return O;
}

void bevel_build3d(JointWindow* joint, WPARAM wParam)
{
    const BevelParams p = bevel_params(joint);
    BevelScene s = bevel_scene(joint);
    model3d_buildplate(joint, static_cast<unsigned>(wParam), BEVEL_PLATE, settings_resolution(), nullptr, &s.width,
                       &s.length, 1, 1, 0);
    plateLabel(joint, s, p.theta);
    // The range goes in by address and the builder may adjust it, so bevel_explode has to follow
    // this call to move the part by the wall as built.
    kit_build_wall(joint, wParam, BEVEL_PIPE, &s.start, &s.end, s.endMode, s.endMode);
    kit_add_part(joint, BEVEL_PLATE, nullptr);
    const CutPoint O = bevel_explode(joint, s.start, s.end);

    // The pipe's name on both sides near its top, reading back toward the cut.
    const ShapeParams* pipe = joint->shape(BEVEL_PIPE);
    // The top of a cone is its second end, hence od2; a pipe has one radius throughout. The label
    // then steps back from the edge by 8 percent of r along the wall's slope: 0.24 straight down
    // for a pipe of radius 3.
    const float r = p.cone ? p.od2 / 2.0f : p.R;
    const float h = pipe ? pipe->halfAngle : 0.0f;
    const float k = 0.08f * r;
    const float x = r - k * std::sin(h);
    const float z = s.end - k * std::cos(h);
    // The labels below hold pointers into this string, so it must live until kit_annotate_labels
    // returns.
    const std::string name = joint->componentName(BEVEL_PIPE);
    const KitLabel labels[] = {
        {name.c_str(), {x, 0.0f, z}, {-std::sin(h), 0.0f, -std::cos(h)}, {0.0f, 1.0f, 0.0f}, r, 0},
        {name.c_str(), {-x, 0.0f, z}, {-std::sin(h), 0.0f, std::cos(h)}, {0.0f, 1.0f, 0.0f}, r, 1},
    };
    kit_annotate_labels(joint, BEVEL_PIPE, labels, 2);
    kit_add_part(joint, BEVEL_PIPE, &O);
}
