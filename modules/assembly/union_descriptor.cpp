// What the union module is: its descriptor, its parameters and their
// record, and the joints its blocks may name.
#include "modules/assembly/union.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/params/param.h"
#include "app/params/param_map.h"
#include "modules/kit/kit_dynamic_dialog.h"
#include "modules/kit/module_kit.h"

namespace {

// Gives the host the module's descriptor and starting parameters, and turns the parameter map into
// a typed record that the other union code works from. Block 0, the base, comes from the fixed
// table through union_getgui, while union_addjointblock adds the records of later blocks one block
// at a time. union_read_params then reads all blocks alike by indexed name, and union_base
// resolves block 0 of that record to an open joint and a component index.
const InfoEntry info[] = {
    {"num", "1"},
    {"name", "Union"},
    {"class", "union"},
    {"category", "union"},
    {"menu", "&Union"},
    {"description", "joins together cutlines from other currently open joints onto one template"},
    {"thumb", "105"},
    {"version", "1.0"},
    {"dlgname", "DYNAMIC_ASK"},
    {"hasscroll", "v"},
};

// Each row gives the flags before the control kind. JointCount starts at 1 because it counts the
// base block, whose five records are the rows ending in _0; those names must match what union_name
// builds for index 0.
const ParamDecl params[] = {
    {"JointName", UNION_IDC_NAME, "Union Joint", PV_TEXT, 0, CK_EDIT},
    {"Joint_0", UNION_ID_JOINT, "", PV_TEXT, 0, CK_KEYCOMBO},
    {"Joint_JN_0", UNION_ID_COMPONENT, "", PV_TEXT, 0, CK_KEYCOMBO},
    {"Displacement_0", UNION_ID_DISPLACEMENT, "0", PV_REAL, PF_LENGTH, CK_EDIT},
    {"Rotation_0", UNION_ID_ROTATION, "0", PV_REAL, 0, CK_EDIT},
    {"Orientation_0", UNION_ID_REVERSE, "0", PV_INT, 0, CK_CHECKBOX},
    {"Simplify", UNION_IDC_SIMPLIFY, "0", PV_INT, 0, CK_CHECKBOX},
    {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},
    {"JointCount", -1, "1", PV_INT, 0, CK_NONE},
    {"MainOD", -1, "1", PV_REAL, PF_HIDDEN | PF_LENGTH, CK_NONE},
    {"MainOD2", -1, "1", PV_REAL, PF_HIDDEN | PF_LENGTH, CK_NONE},
    {"MainID", -1, "1", PV_REAL, PF_HIDDEN | PF_LENGTH, CK_NONE},
    {"V_SCROLL_POS", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
};

}  // namespace

const char* union_info(int, const char* key)
{
    return kit_info(info, key);
}

void union_defineparam(ParamMap* map, const char* name, int controlId, const char* defaultText, int type,
                       int controlKind, int flags)
{
    // A name already in the map keeps its record and value, so defining the same parameters twice
    // is harmless.
    if (!map || !name || map->get(name))
        return;
    map->add(new Param(name, controlId, defaultText, type, controlKind, flags));
}

int union_getgui(ParamMap* map, const char*)
{
    for (const ParamDecl& d : params)
        union_defineparam(map, d.name, d.controlId, d.defaultText, d.type, d.controlKind, d.flags);
    return 0;
}

std::string union_name(const char* prefix, int i)
{
    return kit_indexed(prefix, i);
}

void union_addjointblock(JointWindow* joint, int count)
{
    // Block 0 is already in the table, so a count below 2 adds nothing. A count of 3 makes block
    // 2: Joint_2 with control 6002, Joint_JN_2 with 7002, and so on.
    if (!joint || count < 2)
        return;
    const int n = count - 1;
    ParamMap* map = &joint->paramMap;
    union_defineparam(map, union_name("Joint_", n).c_str(), UNION_ID_JOINT + n, "", PV_TEXT, CK_KEYCOMBO, 0);
    union_defineparam(map, union_name("Joint_JN_", n).c_str(), UNION_ID_COMPONENT + n, "", PV_TEXT, CK_KEYCOMBO, 0);
    union_defineparam(map, union_name("Displacement_", n).c_str(), UNION_ID_DISPLACEMENT + n, "0", PV_REAL,
                      CK_EDIT, 0);
    union_defineparam(map, union_name("Rotation_", n).c_str(), UNION_ID_ROTATION + n, "0", PV_REAL, CK_EDIT, 0);
    union_defineparam(map, union_name("Orientation_", n).c_str(), UNION_ID_REVERSE + n, "0", PV_INT, CK_CHECKBOX,
                      0);
}

UnionParams union_read_params(JointWindow* joint)
{
    UnionParams p;
    p.units = joint->getS("Units");
    p.jointCount = joint->getI("JointCount");
    p.simplify = joint->getI("Simplify");
    p.mainOd = joint->getF("MainOD");
    p.mainOd2 = joint->getF("MainOD2");
    p.mainId = joint->getF("MainID");
    // Only the block list is bounded; jointCount keeps the raw value. A count of -5 gives no
    // blocks and 1200 gives 1000, so loops over blocks must go by the list's size.
    const int blocks = std::clamp(p.jointCount, 0, UNION_MAX_FILE_BLOCKS + 1);
    p.blocks.resize(static_cast<size_t>(blocks));
    for (int i = 0; i < blocks; ++i) {
        UnionBlock& b = p.blocks[static_cast<size_t>(i)];
        b.joint = joint->getS(union_name("Joint_", i).c_str());
        b.component = joint->getS(union_name("Joint_JN_", i).c_str());
        b.displacement = joint->getF(union_name("Displacement_", i).c_str());
        b.rotation = joint->getF(union_name("Rotation_", i).c_str());
        b.orientation = joint->getI(union_name("Orientation_", i).c_str());
    }
    return p;
}

const UnionParams& union_params(JointWindow* joint)
{
    return kit_record(joint, union_read_params);
}

JointWindow* union_find(const std::string& name)
{
    return name.empty() ? nullptr : find_joint_byname(name.c_str());
}

bool union_joinable(JointWindow* other)
{
    // Null is answered with false, so union_find's result can be passed straight in.
    return other && !other->hostJoint && std::strcmp(other->moduleClass(), "union") != 0;
}

JointWindow* union_base(JointWindow* joint, int* component)
{
    // Set before any return, so a caller never reads a stale index.
    if (component)
        *component = -1;
    const UnionParams& p = union_params(joint);
    if (p.blocks.empty())
        return nullptr;
    // A copy, so the names hold even if the record is read again during the calls below.
    const UnionBlock base = p.blocks[0];
    JointWindow* b = union_find(base.joint);
    // A union (the union itself included) is never a base: chains of
    // unions would ask each other for their surfaces without end.
    if (!union_joinable(b))
        return nullptr;
    // The base can be returned with the index still -1, when no component is named or found;
    // callers must test both.
    if (component && !base.component.empty())
        *component = b->findComponent(base.component.c_str());
    return b;
}
