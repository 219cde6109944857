/*
 * Turns a string into triangles in one mesh of a joint's scene. drawText checks the two axes,
 * stores the layout in members, then walks the string one byte at a time; drawChar reads those
 * members, places each glyph triangle and returns the next pen position. charWidth measures the
 * same glyph data without drawing, so that centred and right-aligned text can be positioned
 * beforehand. The scene pointer and mesh index come from init, which has to run first for any
 * triangle to be stored.
 */
#include "model3d/text3d.h"

#include "geometry/joint_face.h"
#include "model3d/scene_model.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

float length(const CutPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// An axis this short, or axes this near parallel (the sine of their angle),
// give no plane to write in. One NaN vertex would spoil the whole mesh's
// bounds, and with them the 3D view's framing, so such text is left out.
constexpr float kShortestAxis = 1e-12f;
constexpr float kLeastAxisSine = 1e-6f;

bool usableAxis(float len)
{
    // NaN fails the comparison and infinity fails isfinite, so both are refused along with short
    // axes.
    return len > kShortestAxis && std::isfinite(len);
}

CutPoint unitAxis(const CutPoint& axis, float len)
{
    CutPoint u = axis;
    u.x = axis.x / len;
    u.y = axis.y / len;
    u.z = axis.z / len;
    return u;
}

// The glyph's triangles up to its end marker, nine floats each.
template <typename Visit>
void eachTriangle(const float* glyph, Visit visit)
{
    // Only the first float is tested before each step, so every glyph needs its end marker there
    // to stop the walk.
    for (const float* t = glyph; t[0] < TEXT3D_GLYPH_END; t += 9)
        visit(t);
}

int glyphCode(int code)
{
    return code & 0xFF;
}

}  // namespace

void Text3D::init(JointFace* joint, int mesh)
{
    *this = Text3D();
    scene = joint ? joint->sceneModel() : nullptr;
    meshIndex = mesh;
    depth = 0.075f;
}

void Text3D::setDepth(float d)
{
    depth = std::fabs(d);
}

float Text3D::charWidth(int code, float sz) const
{
    if (sz == 0)
        sz = size;
    const float* glyph = text3d_glyph(glyphCode(code));
    if (!glyph)
        return 0.8f * sz;
    float widest = 0;
    eachTriangle(glyph, [&](const float* t) {
        for (int k = 0; k < 3; ++k)
            widest = std::max(widest, t[3 * k] * sz);
    });
    return widest + 0.05f * sz;
}

float Text3D::textWidth(const char* text, float sz) const
{
    float width = 0;
    for (const char* c = text; c && *c; ++c)
        width += charWidth(static_cast<unsigned char>(*c), sz);
    return width;
}

float Text3D::drawChar(int code, float pen)
{
    const float s = size;
    const float* glyph = text3d_glyph(glyphCode(code));
    if (!glyph)
        return pen + 0.5f * s;
    // Right-aligned pens count distance back from the anchor, hence the sign change.
    const float start = rightAlign ? -pen : pen;
    CutPoint base = origin;
    base.x += axisU.x * start;
    base.y += axisU.y * start;
    base.z += axisU.z * start;

    float widest = 0;
    eachTriangle(glyph, [&](const float* t) {
        if (frontOnly && t[2] > 0 && t[5] > 0 && t[8] > 0)
            return;
        CutPoint v[3];
        for (int k = 0; k < 3; ++k) {
            const float along = t[3 * k] * s;
            const float up = (t[3 * k + 1] - 0.5f) * s;
            // A non-zero depth flattens the glyph onto two planes: size 10 with depth 0.075 puts
            // vertices at +0.75 or -0.75 along the normal.
            const float out = depth != 0 ? s * depth * (t[3 * k + 2] > 0 ? 1.0f : -1.0f) : t[3 * k + 2] * s;
            widest = std::max(widest, along);
            v[k] = base;
            v[k].x += axisU.x * along + axisV.x * up + normal.x * out;
            v[k].y += axisU.y * along + axisV.y * up + normal.y * out;
            v[k].z += axisU.z * along + axisV.z * up + normal.z * out;
        }
        if (scene)
            scene->addTriangle(meshIndex, &v[0], &v[1], &v[2], colour, 0, nullptr);
    });
    return pen + 0.05f * s + widest;
}

void Text3D::drawText(const char* text, const CutPoint& at, const CutPoint& u, const CutPoint& v, float h, float sz,
                      int flags, int argb)
{
    if (!text || !*text)
        return;
    const float lengthU = length(u), lengthV = length(v);
    if (!usableAxis(lengthU) || !usableAxis(lengthV))
        return;
    const CutPoint unitU = unitAxis(u, lengthU), unitV = unitAxis(v, lengthV);
    CutPoint across;
    across.x = unitV.y * unitU.z - unitV.z * unitU.y;
    across.y = unitV.z * unitU.x - unitV.x * unitU.z;
    across.z = unitV.x * unitU.y - unitV.y * unitU.x;
    // Both inputs are unit vectors, so this length is the sine of their angle; the negated test
    // also refuses NaN.
    if (!(length(across) >= kLeastAxisSine))
        return;

    centred = (flags & TEXT3D_CENTRE) ? 1 : 0;
    rightAlign = (!centred && (flags & TEXT3D_RIGHT)) ? 1 : 0;
    frontOnly = (flags & TEXT3D_FRONTONLY) ? 1 : 0;
    height = h;
    // Set before any measuring, since drawChar scales by this member; height 10 with size 0 gives
    // letters of size 2.
    size = sz != 0 ? sz : h / 5;

    origin = at;
    axisU = unitU;
    axisV = unitV;
    colour = argb;
    normal = across;

    float pen = centred ? -0.5f * textWidth(text, size) : 0.0f;
    const int n = static_cast<int>(std::strlen(text));
    // Runs from the last character: with widths 0.6 and 0.4, the second letter starts at -0.4 and
    // the first at -1.0, so the text ends at the anchor.
    if (rightAlign) {
        for (int i = n - 1; i >= 0; --i) {
            const int code = static_cast<unsigned char>(text[i]);
            pen += charWidth(code, size);
            drawChar(code, pen);
        }
    } else {
        for (int i = 0; i < n; ++i)
            pen = drawChar(static_cast<unsigned char>(text[i]), pen);
    }
}
