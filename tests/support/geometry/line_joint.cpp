#include "line_joint.h"

#include <cmath>
#include <cstring>
#include <map>

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "geometry/shape_params.h"
#include "support/module_slot.h"

namespace {

std::map<const JointWindow*, LineJoint*>& registry()
{
    static std::map<const JointWindow*, LineJoint*> joints;
    return joints;
}

LineJoint* owner(const JointWindow* joint)
{
    const auto it = registry().find(joint);
    return it == registry().end() ? nullptr : it->second;
}

INT_PTR line_proc(JointWindow* joint, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    LineJoint* t = owner(joint);
    if (!t)
        return 0;
    const size_t c = static_cast<size_t>(wParam & 0xFFFF);
    const LineComponent* a = c < t->components.size() ? &t->components[c] : nullptr;
    switch (message) {
    case WM_USER_GET_COMPONENTTYPE:
        if (a)
            *reinterpret_cast<int*>(lParam) = a->type;
        break;
    case WM_USER_GET_PATHMODE:
        if (a)
            *reinterpret_cast<int*>(lParam) = a->pathMode[(wParam >> 16) & 1];
        break;
    case WM_USER_GET_SHAPEPARAMS: {
        ShapeParams* s = reinterpret_cast<ShapeParams*>(lParam);
        if (a) {
            s->radius1 = a->radius1;
            s->thickness = a->thickness;
            if (a->type == SHAPE_CONE) {
                s->radius2 = a->radius2;
                s->length = a->length;
                s->radiusMin = std::fmin(a->radius1, a->radius2);
                s->radiusMax = std::fmax(a->radius1, a->radius2);
            }
        }
        s->joint = joint;
        s->component = static_cast<int>(c);
        break;
    }
    case WM_USER_GET_PARAM:
        if (std::strcmp(reinterpret_cast<const char*>(wParam), "Units") == 0)
            std::strcpy(reinterpret_cast<char*>(lParam), t->units.c_str());
        break;
    default:
        break;
    }
    return 0;
}

int line_dopoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float angle,
                 int component, int end, unsigned flags)
{
    LineJoint* t = owner(joint);
    if (!t || !t->doPoint)
        return 0;
    ++t->doPointCalls;
    t->sampledAngles.push_back(angle);
    return t->doPoint(out, radius1, radius2, angle, component, end, flags);
}

int line_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    if (LineJoint* t = owner(joint))
        ++t->mapPointCalls;
    if (ShapeParams* s = joint->shape(component))
        s->toFlat(p3d, flat);
    return 0;
}

int line_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial,
                   float angle)
{
    if (ShapeParams* s = joint->shape(component))
        s->makePoint(out, radius, axial, angle);
    return 0;
}

int line_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float,
                 float radius, unsigned)
{
    if (ShapeParams* s = joint->shape(component))
        s->toSpace(p3d, flat, radius);
    return 0;
}

HWND line_dialog()
{
    static HWND__ dialog{};
    return &dialog;
}

void onCylinder(CutPoint* out, float r, float angle, float z)
{
    out->x = r * std::sin(angle);
    out->y = r * std::cos(angle);
    out->z = z;
    out->param = angle;
    out->radius = r;
    out->angle = angle;
    out->tag = 0;
}

}  // namespace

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
    const float k = 1.0f / std::tan(theta / 2.0f);
    return [k](CutPoint* out, float radius1, float, float angle, int, int, unsigned) {
        onCylinder(out, radius1, angle, radius1 * std::cos(angle) * k);
        return 0;
    };
}

PointFunction branch_point(float header)
{
    return [header](CutPoint* out, float radius1, float, float angle, int, int, unsigned) {
        const float s = radius1 * std::sin(angle);
        onCylinder(out, radius1, angle, std::sqrt(header * header - s * s));
        return 0;
    };
}

LineJoint::LineJoint(std::vector<LineComponent> parts, std::string unitText, std::string className)
    : components(std::move(parts)), units(std::move(unitText))
{
    record.state = MODULE_BUILT_IN;
    std::strncpy(record.className, className.c_str(), sizeof record.className - 1);
    record.Proc = line_proc;
    record.DoPoint = line_dopoint;
    record.MapPoint = line_mappoint;
    record.Do3DPoint = line_do3dpoint;
    record.MapTo3D = line_mapto3d;
    slot = claim_module_slot(&record, &joint, line_dialog());
    registry()[&joint] = this;
}

LineJoint::~LineJoint()
{
    delete_joint_shapes(&joint);
    registry().erase(&joint);
    moduleTable[slot] = nullptr;
}
