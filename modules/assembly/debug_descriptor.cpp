// What the automation module is: its descriptor, its parameters and their
// record.
#include "modules/assembly/debug.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/params/param.h"
#include "modules/kit/module_kit.h"

namespace {

const InfoEntry info[] = {
    {"num", "1"},
    {"name", "Debug"},
    {"class", "debug"},
    {"category", "utility"},
    {"menu", "&Debug"},
    {"description", "debug module - automation"},
    {"thumb", "105"},
    {"version", "1.0"},
    {"dlgname", "DYNAMIC_ASK"},
    {"hasscroll", " "},
};

// Only row 0 is declared here. debug_initgui makes the records of further rows under the same name
// prefixes, adding the row number to the ids of the start, end and position records. JointCount
// starts at 0, so the first fill with a base joint makes records from row 0 on.
const ParamDecl params[] = {
    {"JointName", DEBUG_IDC_NAME, "Debug Window", PV_TEXT, 0, CK_EDIT},
    {"Joint_0", DEBUG_IDC_BASE, "", PV_TEXT, 0, CK_KEYCOMBO},
    {"RangeText_0", DEBUG_ID_LABEL, "1", PV_TEXT, 0, CK_NONE},
    {"RangeStart_0", DEBUG_ID_START, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"RangeEnd_0", DEBUG_ID_END, "1", PV_REAL, PF_LENGTH, CK_EDIT},
    {"RangePos_0", DEBUG_ID_POS, "1", PV_REAL, PF_HIDDEN, CK_EDIT},
    {"JointCount", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    {"Step", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    {"StepMax", DEBUG_IDC_STEPS, "10", PV_INT, 0, CK_EDIT},
    {"WhichParamActive", -1, "0", PV_INT, PF_HIDDEN, CK_NONE},
    {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},  // 1024: no control has it
};

std::string indexed(const char* prefix, int i)
{
    return prefix + std::to_string(i);
}

}  // namespace

const char* debug_info(int, const char* key)
{
    return kit_info(info, key);
}

int debug_getgui(ParamMap* map, const char*)
{
    kit_declare_params(map, params, static_cast<int>(std::size(params)));
    return 0;
}

// jointCount keeps the stored number as it is, while rows is clamped: a JointCount of 1200 gives
// 1000 rows and -1 gives none. Loops that index rows must therefore go by rows.size().
DebugParams debug_read_params(JointWindow* joint)
{
    DebugParams p;
    p.base = joint->getS("Joint_0");
    p.jointCount = joint->getI("JointCount");
    p.step = joint->getI("Step");
    p.stepMax = joint->getI("StepMax");
    p.whichParam = joint->getI("WhichParamActive");
    const int rows = std::clamp(p.jointCount, 0, DEBUG_MAX_ROWS);
    p.rows.resize(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) {
        DebugRow& r = p.rows[static_cast<size_t>(i)];
        r.start = joint->getF(indexed("RangeStart_", i).c_str());
        r.end = joint->getF(indexed("RangeEnd_", i).c_str());
        r.pos = joint->getF(indexed("RangePos_", i).c_str());
    }
    return p;
}

// The record is read again after a parameter write, so a caller that writes parameters should copy
// the values it still needs first, as debug_steptick and debug_rangestep do.
const DebugParams& debug_params(JointWindow* joint)
{
    return kit_record(joint, debug_read_params);
}

// Looked up by name on every call, so no pointer to the base joint is held across its closing. An
// empty name skips the lookup.
JointWindow* debug_base(JointWindow* joint)
{
    const std::string name = debug_params(joint).base;
    return name.empty() ? nullptr : find_joint_byname(name.c_str());
}

// drivenCount and debug_filldialog both walk the base joint's map with this test, which is what
// makes row k stand for the k-th parameter that passes it.
bool debug_drives(const Param* p)
{
    return p && !(p->flags & PF_HIDDEN) && p->type == PV_REAL;
}
