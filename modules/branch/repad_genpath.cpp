// The pad's lines. The hole comes from the hidden branch joint: its header
// lines are copied as the pad's cut lines and unrolled on the pad's outside
// surface (component 1, radius Ro). The outline is built round the hole in
// that plane by "Shape", and the whole template is then laid out for the
// "Material" it is cut from as component 0.
#include "modules/branch/repad.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "modules/branch/branch.h"
#include "modules/kit/module_kit.h"

namespace {

inline constexpr int GENERATED_3D_LINE = 6;
inline constexpr int KIND_OUTLINE = 2;
inline constexpr int QUADRANTS_COPIED[] = {0, 1, 3};

struct Box {
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
};

// The box of the points of both lines; all zero when they have none.
Box boxOf(const CutPath* a, const CutPath* b)
{
    Box box;
    bool any = false;
    for (const CutPath* line : {a, b})
        for (const CutPoint* p : line->points) {
            if (!any) {
                box = {p->x, p->y, p->x, p->y};
                any = true;
            }
            box.minX = std::min(box.minX, p->x);
            box.minY = std::min(box.minY, p->y);
            box.maxX = std::max(box.maxX, p->x);
            box.maxY = std::max(box.maxY, p->y);
        }
    return box;
}

CutPoint at(float x, float y)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    return p;
}

void push(CutPath* path, const CutPoint& p)
{
    path->pushXYZ(p.x, p.y, p.z, p.param, p.radius, p.angle, p.tag);
}

void sharpRectangle(CutPath* P, const Box& b, float y0, int n)
{
    const CutPoint s0 = at(b.maxX, y0), s1 = at(b.maxX, b.maxY), s2 = at(b.minX, b.maxY), s3 = at(b.minX, b.minY),
                   s4 = at(b.maxX, b.minY);
    push(P, s0);
    repad_lineto(P, s0, s1, n / 4);
    push(P, s1);
    repad_lineto(P, s1, s2, n / 8);
    push(P, s2);
    repad_lineto(P, s2, s3, n / 2);
    push(P, s3);
    repad_lineto(P, s3, s4, n / 8);
    push(P, s4);
    repad_lineto(P, s4, s0, n / 4);
    push(P, s0);
}

// Counter-clockwise from the middle of the side at maxX; each corner arc
// adds both of its ends, which are the ends of the straight runs.
void roundedRectangle(JointWindow* joint, CutPath* P, const Box& b, float y0, float r, int n)
{
    if (2.0f * r > b.maxY - b.minY) {
        std::string text = "Pad Radius too large. Maximum allowed: ";
        text += kit_number6((b.maxY - b.minY) / 2.0f);
        joint->addMessage(ML_ERROR_ALL, text.c_str());
    }
    if (2.0f * r > b.maxX - b.minX) {
        std::string text = "Pad Radius too large. Maximum allowed: ";
        text += kit_number6((b.maxX - b.minX) / 2.0f);
        joint->addMessage(ML_ERROR_ALL, text.c_str());
    }
    const int k = n / 4;
    const CutPoint s0 = at(b.maxX, y0);
    push(P, s0);
    repad_lineto(P, s0, at(b.maxX, b.maxY - r), k);
    branch_addarc(P, r, b.maxX - r, b.maxY - r, -2.0f * GEOM_PI, -4.712389f, k);
    repad_lineto(P, at(b.maxX - r, b.maxY), at(b.minX + r, b.maxY), k);
    branch_addarc(P, r, b.minX + r, b.maxY - r, GEOM_HALF_PI, GEOM_PI, k);
    repad_lineto(P, at(b.minX, b.maxY - r), at(b.minX, b.minY + r), k);
    branch_addarc(P, r, b.minX + r, b.minY + r, GEOM_PI, 3.0f * GEOM_HALF_PI, k);
    repad_lineto(P, at(b.minX + r, b.minY), at(b.maxX - r, b.minY), k);
    branch_addarc(P, r, b.maxX - r, b.minY + r, 3.0f * GEOM_HALF_PI, GEOM_TWO_PI, k);
    repad_lineto(P, at(b.maxX, b.minY + r), s0, k);
    push(P, s0);
}

// The envelope of the offset curves of both hole lines, straightened.
void offsetOutline(JointWindow* joint, int set, CutPath* P, const CutPath* A, const CutPath* B, float w, float right,
                   float left)
{
    CutPath* e1 = &joint->workPaths[set][0];
    CutPath* e2 = &joint->workPaths[set][1];
    e1->copyProps(A);
    e2->copyProps(B);
    repad_offsetcurve(e1, A, w, right, left);
    repad_offsetcurve(e2, B, w, right, left);
    P->envelope(e1, e2);
    repad_convexpath(P);
    e1->clear();
    e2->clear();
}

// The copy of a component-1 line as a component-0 line, y scaled by k and
// laid flat (angle from y by angleOf) unless k is 0.
void transformed(CutPath* target, const CutPath* source, bool flatten, float k, float angleScale,
                 float circumference)
{
    target->copyFrom(source);
    target->cachedLength = -1.0f;
    if (!flatten)
        return;
    for (CutPoint* p : target->points) {
        p->y *= k;
        p->z = 0.0f;
        p->angle = p->y * angleScale;
    }
    target->circumference = circumference;
}

void materialTransform(JointWindow* joint, int set, const RepadParams& p, CutPath* const sources[4])
{
    const bool flat = p.material == "flat", header = p.material == "header", pad = p.material == "pad";
    if (!flat && !header && !pad)
        return;
    PathSet& paths = joint->paths;
    CutPath* targets[4] = {paths.templatePath(set, 0, 0, 0), paths.templatePath(set, 0, 0, 1),
                           paths.templatePath(set, 0, 0, 2), paths.templatePath(set, 0, 1, 0)};
    float k = 1.0f, angleScale = 1.0f, circumference = 0.0f;
    if (header) {
        k = (p.rm / p.ro) * (p.rh / (p.rh - p.thick / 2.0f));
        angleScale = GEOM_TWO_PI / (GEOM_PI * p.headerOD);
        circumference = GEOM_PI * p.headerOD;
    } else if (flat) {
        k = p.rm / p.ro;
    }
    for (int i = 0; i < 4; ++i)
        transformed(targets[i], sources[i], !pad, k, angleScale, circumference);
    for (int i : QUADRANTS_COPIED) {
        CutPoint q;
        paths.flatQuadrant(&q, 1, 0, i, nullptr);
        if (!pad && q.param != CUTPOINT_NONE)
            q.y *= k;
        paths.setFlatQuadrant(&q, 0, 0, i);
    }
}

}  // namespace

int repad_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    JointWindow* hidden = repad_hidden_joint(joint);
    if (!hidden)
        return 0;
    hidden->pathsFor(0, set);
    hidden->pathsFor(1, set);
    if (hidden->validate(0) != 0)
        joint->addMessage(ML_ERROR_ALL, "Improper Branch Settings.");
    return kit_genpath(joint, what, component, set, count, repad_genpath3d, repad_genpath2d);
}

int repad_genpath3d(JointWindow* joint, int component, int set, int)
{
    if (component != 0)
        return 0;
    JointWindow* hidden = repad_hidden_joint(joint);
    if (!hidden)
        return 0;
    for (int kind : {1, 0}) {
        CutPath* copy = joint->paths.cutLine(set, 0, 0, kind);
        copy->copyFrom(hidden->paths.cutLine(set, 0, 0, kind));
        copy->joint = joint;
        copy->component = 0;
        copy->kind = GENERATED_3D_LINE;
        copy->reversed = 1;
    }
    for (int i : QUADRANTS_COPIED) {
        CutPoint q;
        hidden->paths.quadrant3D(&q, 0, 0, i, nullptr);
        joint->paths.set3DQuadrant(&q, 1, 0, i);
    }
    return 0;
}

int repad_genpath2d(JointWindow* joint, int component, int set)
{
    if (component != 0)
        return 0;
    const RepadParams p = repad_params(joint);  // a copy: the limits post messages
    PathSet& paths = joint->paths;
    const CutPath* H0 = paths.cutLine(set, 0, 0, 0);
    const CutPath* H1 = paths.cutLine(set, 0, 0, 1);
    CutPath* A = paths.templatePath(set, 1, 0, 0);
    CutPath* B = paths.templatePath(set, 1, 0, 1);
    CutPath* C = paths.templatePath(set, 1, 0, 2);
    CutPath* P = paths.templatePath(set, 1, 1, 0);

    // The hole on the pad's outside surface.
    H0->mapTo(A, p.ro, 1, 0);
    H1->mapTo(B, p.ro, 1, 0);
    for (CutPath* line : {A, B}) {
        line->reversed = 1;
        line->kind = 0;
    }
    C->clear();
    if (p.bevel == "perpcut")
        C->envelope(A, B);
    else if (p.bevel == "handbevel")
        C->envelopeCrossing(A, B);

    // The hole's box, grown round the header by the width (given at
    // mid-thickness, taken to the outside) and along it by the lengths.
    const float w = p.ro / p.rm * p.width;
    Box box = boxOf(A, B);
    box.minY -= w;
    box.maxY += w;
    box.minX -= p.lengthB;
    box.maxX += p.lengthA;
    const float y0 = (box.minY + box.maxY) / 2.0f;

    P->copyProps(A);
    const int n = H0->count();
    if (p.shape == "rectangle") {
        if (p.radius == 0.0f)
            sharpRectangle(P, box, y0, n);
        else
            roundedRectangle(joint, P, box, y0, p.radius, n);
        P->kind = KIND_OUTLINE;
        P->reversed = 0;
    } else {
        if (p.shape == "flow")
            offsetOutline(joint, set, P, A, B, w, p.lengthA, p.lengthB);
        else if (p.shape == "constant")
            offsetOutline(joint, set, P, A, B, w, p.width, p.width);
        P->kind = KIND_OUTLINE;
        P->reversed = 1;
    }
    const int N = P->count();
    for (int i = 0; i < N; ++i) {
        CutPoint* q = P->points[static_cast<size_t>(i)];
        q->radius = p.ro;
        q->angle = q->y / p.ro;
        // A single point has no span to number over.
        q->param = N > 1 ? GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(N - 1) - GEOM_PI : -GEOM_PI;
    }
    P->circumference = GEOM_TWO_PI * p.ro;
    paths.mapQuadrants(1, 0);

    CutPath* const sources[4] = {A, B, C, P};
    materialTransform(joint, set, p, sources);
    return 0;
}
