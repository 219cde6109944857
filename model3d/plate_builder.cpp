// The plate builder: the plate's rectangle from the lines' box or the
// caller's sizes, the cut walls along the lines, both faces, the paper
// templates, markers and labels while annotating, and the outer side walls.
#include "model3d/plate_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/bounds.h"
#include "geometry/cut_path.h"
#include "geometry/geom_helpers.h"
#include "geometry/joint_face.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "model3d/axes_labels.h"
#include "model3d/colour_setting.h"
#include "model3d/cut_angles.h"
#include "model3d/paper_template.h"
#include "model3d/part_build.h"
#include "model3d/primitives.h"
#include "model3d/scene_model.h"
#include "model3d/wall_mesher.h"

namespace {

CutPoint unitBetween(const CutPoint& a, const CutPoint& b)
{
    CutPoint d = vector3(b.x - a.x, b.y - a.y, b.z - a.z);
    d.unit(d);
    return d;
}

CutPoint along(const CutPoint& p, const CutPoint& d, float s)
{
    CutPoint q = p;
    q.x += s * d.x;
    q.y += s * d.y;
    q.z += s * d.z;
    return q;
}

bool finite(const CutPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The plate's extent along one direction: exact when fixed; otherwise the
// lines' range widened by a fifth of each end's distance from the origin
// (so the lines always lie on the plate), then to at least +-size / 2.
void extent(float lo, float hi, float size, int fixed, float* outLo, float* outHi)
{
    // The lines' range is not used here, so a fixed direction works even with an empty box.
    if (fixed) {
        *outLo = -size / 2.0f;
        *outHi = size / 2.0f;
        return;
    }
    *outLo = lo - 0.2f * std::fabs(lo);
    *outHi = hi + 0.2f * std::fabs(hi);
    // A size of 0 keeps the widened range: lines from 10 to 20 give 8 to 24. A size of 60 then
    // takes that to -30 to 30.
    if (size != 0.0f) {
        *outLo = std::min(*outLo, -size / 2.0f);
        *outHi = std::max(*outHi, size / 2.0f);
    }
}

// What the helpers need to take a flat plate point into space. The flat coordinates go with od,
// while the radius passed to map picks the face: od for one, wall for the other.
struct Plate {
    JointFace* joint;
    int component;
    unsigned flags;
    float od, wall;
    const float* offset;
    CutPoint map(const CutPoint& flat, float flatRadius, float radius) const
    {
        CutPoint p = flat;
        joint->mapTo3D(&p, &flat, component, flatRadius, radius, flags & 1u);
        return p;
    }
};

// Adds the paper template, the centre cross and up to four guide labels for each line with at
// least three points. M, the centre in space, is found first because labels without a direction of
// their own are turned towards it; for a line that is neither hole nor plug it stays at the
// origin.
void annotate(const Plate& pl, PathSet::ViewList& row0, int n, CutPath* first, CutPath* second, ShapeParams* shape,
              const char* units)
{
    SceneModel* scene = pl.joint->sceneModel();
    const int guide = model3d_parsecolor(pl.joint->setting("LineColorGuidelines"));
    for (int i = 0; i < n; ++i) {
        CutPath& line = first[static_cast<size_t>(i)];
        if (line.count() < 3)
            continue;
        const bool isPlug = line.kind == PM_PLUGCUT;
        const bool isHole = line.kind == PM_HOLECUT;
        const bool dirDown = line.direction() == 2;
        float lineLength = seam_length(shape, line);
        model3d_addtemplate(pl.joint, pl.component, i, shape, pl.od, units, pl.flags & 1u, lineLength, &line,
                            &second[static_cast<size_t>(i)], isPlug ? 1u : 0u);
        // Halved only after the template has received the full length, so just the cross and the
        // labels of a plug shrink.
        if (isPlug)
            lineLength /= 2.0f;
        TemplateView* v = row0[static_cast<size_t>(i)];
        if (!v || !(v->flags & VIEW_PRIMARY) || !v->pathSet)
            continue;
        v->prepare(units, shape);
        CutPoint M = vector3(0.0f, 0.0f, 0.0f);
        if (isHole || isPlug) {
            CutPoint P;
            v->pathSet->flatQuadrant(&P, v->component, v->end, 0, nullptr);
            v->apply(&P);
            // Without a usable centre from the view, the mean of the line's points serves as M and
            // no cross is drawn. The negated test sends a NaN the same way.
            if (!(P.param > -9998.0f)) {
                CutPoint C = vector3(0.0f, 0.0f, 0.0f);
                for (int k = 0; k < line.count(); ++k) {
                    CutPoint c = *line.points[static_cast<size_t>(k)];
                    // Each point is taken in relation to the angle of the one before it, the first
                    // to that of the last, before it joins the mean; otherwise points on the two
                    // sides of the seam could average to a place far from the line.
                    seam_near_angle(*shape, &c, line.wrapAt(k - 1)->angle);
                    C.x += c.x;
                    C.y += c.y;
                    C.z += c.z;
                }
                const float inv = 1.0f / static_cast<float>(line.count());
                C.x *= inv;
                C.y *= inv;
                C.z *= inv;
                seam_onto_template(*shape, &C);
                M = pl.map(C, pl.od, pl.od);
            } else {
                seam_onto_template(*shape, &P);
                const CutPoint A3 = pl.map(P, pl.od, pl.wall);
                CutPoint Px = P;
                Px.x += 0.1f;
                const CutPoint B3 = pl.map(Px, pl.od, pl.wall);
                const CutPoint d = unitBetween(A3, B3);
                M = pl.map(P, pl.od, pl.od);
                // The cross scales with the line: a length of 500 gives arms reaching 10 to each
                // side of M and a tube size of 1.
                const float arm = lineLength / 50.0f;
                model3d_addtube(scene, pl.component, along(M, d, arm), along(M, d, -arm), lineLength / 500.0f,
                                guide, 4);
                // The second arm across the first, of unit length; a first arm
                // along X turns into itself, so then the plate's own across.
                CutPoint e = cross3(d, vector3(d.x, -d.z, d.y));
                // For d = (1, 0, 0) the turned vector is (1, 0, 0) again and the product is zero;
                // for d = (0, 1, 0) it is (0, 0, 1), which gives e = (1, 0, 0).
                if (e.norm() < 1e-6f) {
                    CutPoint Py = P;
                    Py.y += 0.1f;
                    e = unitBetween(M, pl.map(Py, pl.od, pl.od));
                } else {
                    e.unit(e);
                }
                model3d_addtube(scene, pl.component, along(M, e, arm), along(M, e, -arm), lineLength / 500.0f,
                                guide, 4);
            }
        }
        for (int q = 1; q <= 4; ++q) {
            CutPoint R;
            v->pathSet->flatQuadrant(&R, v->component, v->end, q, nullptr);
            v->prepare(units, shape);
            v->apply(&R);
            if ((R.tag & 1) || !(R.param > -9998.0f))
                continue;
            const CutPoint R3 = pl.map(R, pl.od, pl.od);
            CutPoint Rx = R, Ry = R;
            Rx.x += 0.1f;
            Ry.y += 0.1f;
            const CutPoint vv = unitBetween(R3, pl.map(Rx, pl.od, 0.0f));
            const CutPoint u = unitBetween(R3, pl.map(Ry, pl.od, 0.0f));
            const CutPoint nv = cross3(vv, u);
            CutPoint w;
            // Bits 3 to 5 of the tag choose the reading direction, apart from bit 0, which was
            // tested above. A tag of 24 gives 3, the reverse of u; values without a case point the
            // label by the centre.
            switch ((R.tag >> 3) & 7) {
            case 1:
                w = vector3(-vv.x, -vv.y, -vv.z);
                break;
            case 3:
                w = vector3(-u.x, -u.y, -u.z);
                break;
            case 5:
                w = vv;
                break;
            case 7:
                w = u;
                break;
            default: {
                CutPoint F = M;
                // M is carried along the normal into the plane through R3, so w lies in the
                // label's own plane even when M is at another height.
                line_plane_intersect(&F, M, along(M, nv, 1.0f), R3, nv);
                w = unitBetween(R3, F);
                if (!dirDown && !isPlug)
                    w = vector3(-w.x, -w.y, -w.z);
            }
            }
            const CutPoint up = cross3(w, nv);
            if (!finite(w) || !finite(up) || w.norm() < 1e-6f)
                continue;  // no direction to read along
            model3d_addguidelabel(scene, pl.component, R3, w, up, lineLength / 2.0f, 0, q == 3 ? 1 : 2,
                                  isHole ? 1 : 0, isPlug ? 1 : 0, dirDown ? 1 : 0, 0);
        }
    }
}

}  // namespace

// Builds the plate in a fixed order: size, cut lines, cut walls, faces, annotation, outer sides.
// width and length come in as wanted sizes and go out as the sizes used; they stay untouched when
// the function returns early.
int model3d_buildplate(JointFace* joint, unsigned, int component, int steps, const CutPoint* offset, float* width,
                       float* length, int fixWidth, int fixLength, unsigned flags)
{
    if (!joint || !width || !length)
        return 0;
    PathSet* paths = joint->pathStore();
    ShapeParams* shape = joint->shape(component);
    if (!paths || !shape)
        return 0;
    const char* unitsText = joint->getS("Units");
    const char* units = unitsText ? unitsText : "in";
    const float od = joint->odOf(component);
    const float wall = joint->wallOf(component);
    const int colour = joint->hasMessage(component, "-RenderColor") ? PART_MARKED_COLOUR : PART_WALL_COLOUR;
    PathSet::ViewList& row0 = paths->rowViews(0, component);
    PathSet::ViewList& row1 = paths->rowViews(1, component);
    // Views without an inner partner are left out (the modules declare pairs).
    const int n = static_cast<int>(std::min(row0.size(), row1.size()));
    if (steps < 2)
        steps = 2;

    std::vector<float> positions;
    // Runs before width is replaced further down, so it receives the caller's value, negated.
    if (n > 0)
        model3d_cutangles_pipe(joint, &positions, component, steps, -*width);

    Bounds box;
    box.reset();
    for (int i = 0; i < n; ++i) {
        if (row0[static_cast<size_t>(i)])
            row0[static_cast<size_t>(i)]->extendBounds(&box, units, nullptr, PS_DISP, shape);
        if (row1[static_cast<size_t>(i)])
            row1[static_cast<size_t>(i)]->extendBounds(&box, units, nullptr, PS_DISP, shape);
    }
    const bool emptyBox = box.minX > box.maxX || box.minY > box.maxY;
    // An empty box still leaves a plate when both sizes are fixed, as extent then ignores the box.
    if (emptyBox && !(fixWidth && fixLength))
        return 0;  // nothing gives the plate a size
    float xMin, xMax, yMin, yMax;
    extent(box.minX, box.maxX, *length, fixLength, &xMin, &xMax);
    extent(box.minY, box.maxY, *width, fixWidth, &yMin, &yMax);
    if (!fixWidth)
        *width = yMax - yMin;
    *length = xMax - xMin;
    const float step = *width / 180.0f;

    std::unique_ptr<CutPath[]> first(new CutPath[static_cast<size_t>(n > 0 ? n : 1)]);
    std::unique_ptr<CutPath[]> second(new CutPath[static_cast<size_t>(n > 0 ? n : 1)]);
    for (int i = 0; i < n; ++i) {
        CutPath scratch;
        // A missing view leaves an empty path at its index, so first[i] and second[i] still belong
        // to the same line.
        if (row0[static_cast<size_t>(i)]) {
            row0[static_cast<size_t>(i)]->buildPath(&scratch, units, PS_DISP, shape, joint, component);
            first[static_cast<size_t>(i)].copyContinuous(&scratch);
        }
        scratch.clear();
        if (row1[static_cast<size_t>(i)]) {
            row1[static_cast<size_t>(i)]->buildPath(&scratch, units, PS_DISP, shape, joint, component);
            second[static_cast<size_t>(i)].copyContinuous(&scratch);
        }
    }

    // Finds which ends of the plate are formed by cuts. An end cut lies at the maximum when
    // exactly one of reversed and flip is set, otherwise at the minimum; a plug stands for both.
    // Only a plug or an end cut at the minimum lowers coverCount, so one end cut at each end gives
    // 1 - 1 = 0 with both marks set.
    int endAtMin = 0, endAtMax = 0, coverCount = 1;
    for (int i = 0; i < n; ++i) {
        TemplateView* v = row0[static_cast<size_t>(i)];
        const CutPath* line = v ? v->path(PS_DISP) : nullptr;
        if (!line || line->count() < 3)
            continue;
        if (line->kind == PM_ENDCUT) {
            if ((line->reversed != 0) != (v->flip != 0)) {
                endAtMax = 1;
            } else {
                endAtMin = 1;
                --coverCount;
            }
        } else if (line->kind == PM_PLUGCUT) {
            endAtMin = endAtMax = 1;
            --coverCount;
        }
    }

    float offsetXYZ[3] = {0.0f, 0.0f, 0.0f};
    if (offset) {
        offsetXYZ[0] = offset->x;
        offsetXYZ[1] = offset->y;
        offsetXYZ[2] = offset->z;
    }
    // Stays null without an offset. The array it points to must outlive faces and pl, which both
    // keep the pointer.
    const float* off = offset ? offsetXYZ : nullptr;
    if (n > 0) {
        const int ends[2] = {endAtMin, endAtMax};
        // The plate's x limits are handed over as z values, in line with the direction (0, 0, 1)
        // passed in the same call.
        CutPoint e1 = vector3(0.0f, 0.0f, xMax), e2 = vector3(0.0f, 0.0f, xMin);
        model3d_meshsurface(n, 0, n, first.get(), second.get(), component, ends, joint, od, wall, flags & 1u,
                            vector3(0.0f, 0.0f, 1.0f), units, 0.0f, shape, offset, &positions, e1, e2, e1, e2,
                            PART_CUT_COLOUR);
    }

    // Holds pointers to locals of this function and to the view rows, so it must not be kept
    // beyond the call below.
    PlateFaces faces;
    faces.joint = joint;
    faces.component = component;
    faces.steps = steps;
    faces.flags = flags;
    faces.offset = off;
    faces.units = units;
    faces.shape = shape;
    faces.od = od;
    faces.colour = colour;
    faces.xMin = xMin;
    faces.xMax = xMax;
    faces.yMin = yMin;
    faces.yMax = yMax;
    faces.width = *width;
    faces.length = *length;
    faces.step = step;
    faces.row0 = &row0;
    faces.row1 = &row1;
    faces.count = n;
    faces.endAtMin = endAtMin;
    faces.endAtMax = endAtMax;
    faces.coverCount = coverCount;
    faces.positions = &positions;
    model3d_meshplatefaces(faces);

    const Plate pl{joint, component, flags, od, wall, off};
    if (joint->settingInt("Annotate") != 0 && joint->setting("Annotate"))
        annotate(pl, row0, n, first.get(), second.get(), shape, units);

    // The rectangle's four sides are left out when cuts or a plug form both ends.
    if (!(endAtMin && endAtMax)) {
        SceneModel* scene = joint->sceneModel();
        const auto corner = [&](float x, float y, float radius) {
            CutPoint flat;
            flat.x = x;
            flat.y = y;
            return pl.map(flat, od, radius);
        };
        // One side wall across the thickness, between the two faces. wallFirst reverses the
        // winding.
        const auto side = [&](float x1, float y1, float x2, float y2, bool wallFirst) {
            const CutPoint c1W = corner(x1, y1, wall), c1O = corner(x1, y1, od);
            const CutPoint c2W = corner(x2, y2, wall), c2O = corner(x2, y2, od);
            if (wallFirst)
                scene->addQuad(component, &c1W, &c1O, &c2O, &c2W, PART_END_COLOUR, 0, off);
            else
                scene->addQuad(component, &c1O, &c1W, &c2W, &c2O, PART_END_COLOUR, 0, off);
        };
        if (scene) {
            // The second and fourth sides run against the direction of the other two and pass
            // false to make up for it, so all four are wound the same way round the plate.
            side(xMin, yMin, xMax, yMin, true);
            side(xMax, yMax, xMax, yMin, false);
            side(xMax, yMax, xMin, yMax, true);
            side(xMin, yMin, xMin, yMax, false);
        }
    }
    return 0;
}
