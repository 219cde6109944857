// Paper templates on a part: each line walked along the flat template (so
// that dashes keep their lengths) and lifted onto the part through the
// module's mapping.
#include "model3d/paper_template.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "geometry/cut_path.h"
#include "geometry/joint_face.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "model3d/colour_setting.h"
#include "model3d/primitives.h"

namespace {

// Turns one pair of template lines into tubes in the part's mesh. model3d_addtemplate reads
// thickness, colours and styles from the joint, brings the lift into the caller's units and
// measures the internal line; sameLine then decides whether that line would only repeat the
// external one. What is left goes to a Drawer, which holds the values both lines share. Its draw
// steps along the flat line and passes each tube end through lifted just before adding the tube.
bool sameUnits(const char* a, const char* b)
{
    return std::strncmp(a ? a : "", b ? b : "", 2) == 0;
}

// Tests the view pair first, then length and point count, and the points last. A missing view or
// an index outside either row counts as different, so both lines are then drawn.
bool sameLine(JointFace* joint, int component, int index, float m, float lineLength, const CutPath& ext,
              const CutPath& in)
{
    PathSet* paths = joint->pathStore();
    if (!paths || index < 0)
        return false;
    PathSet::ViewList& row0 = paths->rowViews(0, component);
    PathSet::ViewList& row1 = paths->rowViews(1, component);
    if (static_cast<size_t>(index) >= row0.size() || static_cast<size_t>(index) >= row1.size())
        return false;
    const TemplateView* a = row0[static_cast<size_t>(index)];
    const TemplateView* b = row1[static_cast<size_t>(index)];
    if (!a || !b || a->component != b->component || a->lineKind != b->lineKind || a->end != b->end)
        return false;
    // The negated comparison makes a NaN length count as different too. The tolerance is relative:
    // with a lineLength of 50, m may be off by 0.005.
    if (!(std::fabs(m - lineLength) <= 0.0001f * lineLength) || ext.count() != in.count())
        return false;
    if (in.count() < 2)
        return true;
    if (ext.points[1]->param != in.points[1]->param)
        return false;
    // Positions and angles must match exactly. Point 0 is left out, and param is compared at point
    // 1 alone.
    for (int i = 1; i < in.count(); ++i) {
        const CutPoint& p = *ext.points[static_cast<size_t>(i)];
        const CutPoint& q = *in.points[static_cast<size_t>(i)];
        if (p.x != q.x || p.y != q.y || p.angle != q.angle)
            return false;
    }
    return true;
}

struct Drawer {
    JointFace* joint;
    SceneModel* scene;
    int component;
    float radius;
    float lift;
    unsigned mapFlags;

    CutPoint lifted(const CutPoint& flat) const
    {
        CutPoint p = flat;
        joint->mapTo3D(&p, &flat, component, radius, radius + lift, mapFlags);
        return p;
    }

    void draw(const CutPath& line, const char* style, float length, float width, int colour) const
    {
        if (!style || !scene)
            return;
        if (std::strcmp(style, "SOLID") == 0) {
            if (line.count() < 2)
                return;
            CutPoint prev = lifted(*line.points[0]);
            for (int i = 1; i < line.count(); ++i) {
                const CutPoint next = lifted(*line.points[static_cast<size_t>(i)]);
                model3d_addtube(scene, component, prev, next, width, colour, TUBE_OPEN + 4);
                prev = next;
            }
            return;
        }
        if (style[0] != 'D' || line.count() < 2)
            return;
        const bool dashed = std::strcmp(style, "DASHED") == 0;
        const int n = dashed ? 25 : 50;
        const float q = dashed ? 0.5f : 0.2f;
        // Each of the n periods is a gap followed by a dash, so the line opens with a gap and the
        // last dash ends at length. For a length of 100, DASHED gives gaps and dashes of 2 each,
        // and another style starting with D gives gaps of 1.6 and dashes of 0.4.
        const float gap = (1.0f - q) * length / static_cast<float>(n);
        const float dash = q * length / static_cast<float>(n);
        const int lastSegment = line.count() - 2;
        int index = 0;
        float rest = 0.0f;
        for (int d = 0; d < n; ++d) {
            CutPoint A, B;
            line.walk(&index, &rest, gap, &A, 0);
            if (index > lastSegment) {
                index = lastSegment;
                rest = 0.0f;
                A = *line.points.back();
            }
            const int before = index;
            line.walk(&index, &rest, dash, &B, 0);
            if (index > lastSegment) {
                // Rounding never carries a dash past the line's end.
                index = lastSegment;
                B = *line.points.back();
                rest = 0.0f;
            }
            const int after = index;
            if (before == after) {
                model3d_addtube(scene, component, lifted(A), lifted(B), width, colour, 4);
                continue;
            }
            // A dash that passes line points is bent at each of them. With before 2 and after 4
            // the pieces run from A to point 3, on to point 4, then to B; pieces between two line
            // points take TUBE_OPEN.
            CutPoint prev = lifted(A);
            for (int i = before + 1; i <= after; ++i) {
                const CutPoint next = lifted(*line.points[static_cast<size_t>(i)]);
                model3d_addtube(scene, component, prev, next, width, colour, i == before + 1 ? 4 : TUBE_OPEN + 4);
                prev = next;
            }
            model3d_addtube(scene, component, prev, lifted(B), width, colour, 4);
        }
    }
};

}  // namespace

int model3d_addtemplate(JointFace* joint, int component, int index, ShapeParams* shape, float radius,
                        const char* units, unsigned mapFlags, float lineLength, const CutPath* externalLine,
                        const CutPath* internalLine, unsigned flags)
{
    if (!joint)
        return 0;
    const char* thickness = joint->setting("TemplateThickness");
    float h = thickness ? std::strtof(thickness, nullptr) * 0.5f : 0.0f;
    if (!std::isfinite(h))
        h = 0.0f;
    const char* thicknessUnits = joint->setting("TemplateThicknessUnits");
    // Half the thickness is converted when the two unit names differ in their first two
    // characters. A 0.5 mm template on a part in inches gives 0.25 / 25.4, about 0.0098.
    if (!sameUnits(units, thicknessUnits ? thicknessUnits : ""))
        h = sameUnits(units, "in") ? h / 25.4f : h * 25.4f;
    // On a plate the lift is negative, so the lines are mapped at less than radius instead of
    // above it.
    if (shape && shape->getType() == SHAPE_PLATE)
        h = -h;
    const int colourInt = model3d_parsecolor(joint->setting("LineColorInternal"));
    const int colourExt = model3d_parsecolor(joint->setting("LineColorExternal"));
    const char* styleInt = joint->setting("LineStyleInternal");
    const char* styleExt = joint->setting("LineStyleExternal");

    float m = lineLength;
    // An internal line of style NONE draws nothing, so it is not measured and m stays at
    // lineLength.
    if (internalLine && !(styleInt && std::strcmp(styleInt, "NONE") == 0))
        m = seam_length(shape, *internalLine);

    bool drawInternal = internalLine != nullptr;
    if (internalLine && externalLine && sameLine(joint, component, index, m, lineLength, *externalLine, *internalLine))
        drawInternal = false;

    // Tube width follows the line's length: a line of 100 gets 0.2, or 0.1 with bit 0 set.
    const float widthScale = (flags & 1u) ? 0.001f : 0.002f;
    const Drawer drawer{joint, joint->sceneModel(), component, radius, h, mapFlags};
    if (drawInternal)
        drawer.draw(*internalLine, styleInt, m, widthScale * m, colourInt);
    if (externalLine)
        drawer.draw(*externalLine, styleExt, lineLength, widthScale * lineLength, colourExt);
    return 0;
}
