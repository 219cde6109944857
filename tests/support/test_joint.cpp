// The table-driven test module behind TestJoint and its registry of joints.
#include "test_joint.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "geometry/shape_params.h"
#include "module_slot.h"

namespace {

// The module functions receive only the JointWindow, so this map leads from it back to the
// TestJoint holding the answers. Being a local static, it is built on first use.
std::map<const JointWindow*, TestJoint*>& registry()
{
    static std::map<const JointWindow*, TestJoint*> joints;
    return joints;
}

TestJoint* owner(const JointWindow* joint)
{
    const auto it = registry().find(joint);
    return it == registry().end() ? nullptr : it->second;
}

INT_PTR test_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    TestJoint* t = owner(joint);
    if (!t)
        return 0;
    t->lastWindow = dialog;
    // The hook runs ahead of the table lookup, so changes it makes to components already show in
    // the answer to this same message. It also sees messages the switch ignores.
    if (t->onMessage)
        t->onMessage(message, wParam, lParam);
    // The low word is the component and, for the path mode, bit 16 is the end: wParam 0x00010002
    // asks for end 1 of component 2. For a component outside the table the caller's value stays as
    // it was.
    const size_t c = static_cast<size_t>(wParam & 0xFFFF);
    const ComponentAnswer* a = c < t->components.size() ? &t->components[c] : nullptr;
    switch (message) {
    case WM_USER_GET_COMPONENTTYPE:
        if (a)
            *reinterpret_cast<int*>(lParam) = a->type;
        break;
    case WM_USER_GET_PATHMODE:
        if (a)
            *reinterpret_cast<int*>(lParam) = a->pathMode[(wParam >> 16) & 1];
        break;
    case WM_USER_GET_PRINTFLAGS:
        *reinterpret_cast<int*>(lParam) = t->printFlags;
        break;
    case WM_USER_PRINTSELF:
    case WM_USER_DRAWPRINTEXTRAS:
    case WM_USER_DRAWPRINTTEMPLATE:
        t->printCalls.push_back({message, wParam, lParam});
        break;
    case WM_USER_DRAWPRINTPAGE:
        ++t->drawPageCalls;
        t->drawPageDc = wParam;
        t->drawPageLayout = lParam;
        break;
    case WM_USER_GET_SHAPEPARAMS: {
        ShapeParams* s = reinterpret_cast<ShapeParams*>(lParam);
        ++t->shapeRequests;
        // A shape to copy takes precedence over the table, even for a component the table does not
        // hold.
        if (t->copyFrom) {
            s->scaleFrom(t->copyFrom, t->copyScale);
        } else if (a) {
            s->radius1 = a->radius1;
            s->thickness = a->thickness;
            s->axialOffset = a->axialOffset;
            // Other types leave the second radius, length and limits untouched. Radii 2 and 1.5
            // give limits 1.5 and 2.
            if (a->type == 3) {
                s->radius2 = a->radius2;
                s->length = a->length;
                s->radiusMin = std::min(a->radius1, a->radius2);
                s->radiusMax = std::max(a->radius1, a->radius2);
            }
        }
        // Set after the copy, so the shape names this joint and component whatever the source
        // shape named.
        s->joint = joint;
        s->component = static_cast<int>(c);
        break;
    }
    default:
        break;
    }
    return 0;
}

int test_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    ShapeParams* s = joint->shape(component);
    if (!s)
        return 0;
    s->toFlat(p3d, flat);
    const TestJoint* t = owner(joint);
    if (t && t->seamPointsAtPlus)
        flat->y = std::fabs(flat->y);
    return 0;
}

int test_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float, float radius,
                 unsigned)
{
    TestJoint* t = owner(joint);
    ShapeParams* s = joint->shape(component);
    // With lifting off, p3d stays as the caller passed it and nothing is added to lifted.
    if (!t || !t->liftTo3D || !s)
        return 0;
    s->toSpace(p3d, flat, radius);
    t->lifted.push_back(*p3d);
    return 0;
}

}  // namespace

HWND test_dialog_handle()
{
    // Just a distinct non-null address, not a real window; every TestJoint shares it.
    static HWND__ dialog{};
    return &dialog;
}

TestJoint::TestJoint(std::vector<ComponentAnswer> answers) : components(std::move(answers))
{
    record.state = MODULE_BUILT_IN;
    record.Proc = test_proc;
    record.MapPoint = test_mappoint;
    record.MapTo3D = test_mapto3d;
    slot = claim_module_slot(&record, &joint, test_dialog_handle());
    // Registered last: if claiming a slot throws on a full table, no entry is left pointing at a
    // half-built object. Until this line test_proc answers 0 without recording anything.
    registry()[&joint] = this;
}

TestJoint::~TestJoint()
{
    // The joint's shapes go first, while the module can still be reached.
    delete_joint_shapes(&joint);
    registry().erase(&joint);
    // A null entry is what claim_module_slot looks for, so this frees the slot for the next test
    // joint.
    moduleTable[slot] = nullptr;
}
