// The answers of a LineJoint, and the closed-form point functions its tests use.
#include "line_joint.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "geometry/cylinder_wrap.h"

// LineJoint declares joint as its first member, so this runs after components, settings and the
// other tables are already destroyed. Nothing called from here may read owner_.
LineFace::~LineFace()
{
    forgetShapes();
}

int LineFace::doPoint(CutPoint* out, float radius1, float radius2, float angle, int component, int end,
                      unsigned flags)
{
    // A call without a point function is not recorded at all; a recorded one adds one count and
    // one angle together.
    if (!owner_.doPoint)
        return 0;
    ++owner_.doPointCalls;
    owner_.sampledAngles.push_back(angle);
    return owner_.doPoint(out, radius1, radius2, angle, component, end, flags);
}

int LineFace::do3DPoint(CutPoint* out, int component, float radius, float axial, float angle)
{
    // Returns 0 with or without a surface; without one, out keeps what the caller had in it.
    if (ShapeParams* s = shape(component))
        s->makePoint(out, radius, axial, angle);
    return 0;
}

int LineFace::mapPoint(const CutPoint* p3d, CutPoint* flat, int component)
{
    ++owner_.mapPointCalls;
    if (ShapeParams* s = shape(component)) {
        s->toFlat(p3d, flat);
        // A point on the unrolling seam can land on either edge. Folding y, say -3.1 to 3.1, puts
        // it on the plus edge, and with it every other point of negative y.
        if (owner_.seamPointsAtPlus)
            flat->y = std::fabs(flat->y);
    }
    return 0;
}

int LineFace::mapTo3D(CutPoint* p3d, const CutPoint* flat, int component, float, float radius, unsigned)
{
    // The flat radius goes unused; the lift takes its radius from the second float alone.
    if (ShapeParams* s = shape(component))
        s->toSpace(p3d, flat, radius);
    return 0;
}

float LineFace::odOf(int component)
{
    if (component < 0 || static_cast<size_t>(component) >= owner_.components.size())
        return 0.0f;
    return 2.0f * owner_.components[static_cast<size_t>(component)].radius1;
}

float LineFace::wallOf(int component)
{
    if (component < 0 || static_cast<size_t>(component) >= owner_.components.size())
        return 0.0f;
    const LineComponent& c = owner_.components[static_cast<size_t>(component)];
    // This is the inside diameter, not the wall thickness: radius1 2 with thickness 0.25 gives 2 x
    // 1.75 = 3.5.
    return 2.0f * (c.radius1 - c.thickness);
}

void LineFace::addMessage(int code, const char* text)
{
    if (code == 0)
        return;
    // A null text is stored as "", so it counts as equal to an empty one when duplicates are
    // sought. Code 0 never gets this far.
    const std::pair<unsigned, std::string> entry{static_cast<unsigned>(code), text ? text : ""};
    for (const auto& m : messages)
        if (m == entry)
            return;
    messages.push_back(entry);
}

int LineFace::hasMessage(int component, const char* text) const
{
    for (const auto& m : messages) {
        // Bits 16 to 23 hold component + 1: code 0x00030000 answers for component 2, and
        // 0x00FF0000 for every component.
        const unsigned byte = (m.first >> 16) & 0xFFu;
        if ((byte == static_cast<unsigned>(component + 1) || byte == 0xFFu) && m.second == text)
            return 1;
    }
    return 0;
}

ShapeParams* LineFace::shape(int i)
{
    if (i < 0)
        return nullptr;
    const size_t slot = static_cast<size_t>(i);
    // Slots appear on demand and hold pointers, so growing the vector does not move surfaces
    // already handed out. A slot still null after create_shapeparams is tried again on the next
    // call.
    if (slot >= shapes_.size())
        shapes_.resize(slot + 1, nullptr);
    if (!shapes_[slot])
        shapes_[slot] = create_shapeparams(componentType(i), this, i);
    return shapes_[slot];
}

int LineFace::componentType(int i)
{
    // A negative i wraps to a huge size_t here, which is why i >= 0 is tested as well before the
    // index is used.
    const size_t c = static_cast<size_t>(i);
    return i >= 0 && c < owner_.components.size() ? owner_.components[c].type : 0;
}

int LineFace::pathMode(int component, int end)
{
    const size_t c = static_cast<size_t>(component);
    // Only the lowest bit of end counts, keeping the index inside the two-entry array.
    return component >= 0 && c < owner_.components.size() ? owner_.components[c].pathMode[end & 1] : PM_NONE;
}

const char* LineFace::moduleClass() const
{
    return owner_.className.c_str();
}

const char* LineFace::getS(const char* name)
{
    // name must not be null. The pointer returned for "Units" lasts only until the owner's units
    // string changes.
    return std::strcmp(name, "Units") == 0 ? owner_.units.c_str() : "";
}

void LineFace::fillShape(int component, ShapeParams* out)
{
    // Counted before the range check, so requests for components outside the table count too.
    ++owner_.shapeRequests;
    const size_t c = static_cast<size_t>(component);
    if (component >= 0 && c < owner_.components.size()) {
        const LineComponent& a = owner_.components[c];
        out->radius1 = a.radius1;
        out->thickness = a.thickness;
        // For other types radius2, length and the radius limits stay as the caller set them. For a
        // cone from 3 to 2 the limits become 2 and 3.
        if (a.type == SHAPE_CONE) {
            out->radius2 = a.radius2;
            out->length = a.length;
            out->radiusMin = std::fmin(a.radius1, a.radius2);
            out->radiusMax = std::fmax(a.radius1, a.radius2);
        }
    }
    out->joint = this;
    out->component = component;
}

bool LineFace::hasDialog() const
{
    return owner_.dialog;
}

int LineFace::errorListed(int component, int end) const
{
    return errors.count({component, end}) ? 1 : 0;
}

int LineFace::errorInResult(unsigned code, int component) const
{
    const unsigned who = code & 0xFFu;
    const unsigned end = (code >> 8) & 0x7Fu;
    // Code 0x0002 names all of component 1 and gives 1. Code 0x0102 names just its first end and
    // gives 0 here; that case belongs to errorListed. A low byte of 0xFF gives 1 whatever the end.
    const bool wholeComponent = end == 0 || end == 0x7Fu;
    return who == 0xFFu || (who == static_cast<unsigned>(component + 1) && wholeComponent) ? 1 : 0;
}

const char* LineFace::setting(const char* key) const
{
    // A null key is treated like one that is not in the table, so find never builds a string from
    // null.
    const auto found = key ? owner_.settings.find(key) : owner_.settings.end();
    return found == owner_.settings.end() ? nullptr : found->second.c_str();
}

int LineFace::settingInt(const char* key) const
{
    const char* text = setting(key);
    // Text that is not a number also gives 0, the same answer as a missing key.
    return text ? std::atoi(text) : 0;
}

int LineFace::resolution() const
{
    return owner_.resolution;
}

void LineFace::forgetShapes()
{
    // Pointers obtained from shape() earlier dangle after this; callers must ask again.
    for (ShapeParams* s : shapes_)
        delete s;
    shapes_.clear();
}

std::vector<LineComponent> pipes(int n, float r)
{
    std::vector<LineComponent> v(static_cast<size_t>(n));
    for (LineComponent& c : v)
        c.radius1 = r;
    return v;
}

LineComponent cone_component(float r1, float r2, float length)
{
    LineComponent c;
    c.type = SHAPE_CONE;
    c.radius1 = r1;
    c.radius2 = r2;
    c.length = length;
    return c;
}

PointFunction miter_point(float theta)
{
    // The cotangent is worked out once and captured by value. For theta of 90 degrees it is 1, so
    // the cut runs from +radius1 at angle 0 to -radius1 at angle pi.
    const float k = 1.0f / std::tan(theta / 2.0f);
    return [k](CutPoint* out, float radius1, float, float angle, int, int, unsigned) {
        cylinder_point(out, radius1, radius1 * std::cos(angle) * k, angle);
        return 0;
    };
}

PointFunction branch_point(float header)
{
    return [header](CutPoint* out, float radius1, float, float angle, int, int, unsigned) {
        // s is the point's sideways distance from the header axis. With header 5 and radius1 3 the
        // height is 5 at angle 0 and sqrt(25 - 9) = 4 at 90 degrees. radius1 must not exceed
        // header, or the root's argument turns negative.
        const float s = radius1 * std::sin(angle);
        cylinder_point(out, radius1, std::sqrt(header * header - s * s), angle);
        return 0;
    };
}

LineJoint::LineJoint(std::vector<LineComponent> parts, std::string unitText, std::string name)
    : components(std::move(parts)), units(std::move(unitText)), className(std::move(name))
{
}
