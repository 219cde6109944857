/*
 * Builds a one-pipe joint module out of constant tables and small callbacks, gathered into the row
 * that kit_test_module_row returns. The tables describe the parameters, dialog controls and
 * component, and FRAME joins them for kit_proc, which gets the messages proc does not answer
 * itself. Validation and both path generators look up their construction through
 * kittest_construction, so they work from the same table. Sizes are read from the joint's
 * parameters at each call, and the code here keeps no state of its own between calls.
 */
#include "kit_test_module.h"

#include <cmath>
#include <cstring>

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/params/param.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "print/print_layout.h"
#include "platform/win.h"

namespace {

const InfoEntry INFO[] = {
    {"num", "1"},         {"name", "Kit Test"}, {"class", "kittest"},      {"category", "joint"},
    {"menu", "&Kit Test"}, {"version", "1.0"},  {"dlgname", "IDD_KIT_TEST"}, {"thumb", "126"},
};

// The defaults are text, as a user would type them, and are read back as numbers through getF.
// Units has no control in DIALOG, hence CK_NONE.
const ParamDecl PARAMS[] = {
    {"JointName", KIT_NAME_EDIT, "Kit Joint", PV_TEXT, 0, CK_EDIT},
    {"MainOD", KIT_OD_COMBO, "6", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"MainThick", KIT_WALL_COMBO, "0.5", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
    {"Units", 1024, "in", PV_TEXT, 0, CK_NONE},
    {"PrimaryBevel", KIT_BEVEL_LIST, "bevelcut", PV_TEXT, 0, CK_KEYCOMBO},
};

const KitComponent COMPONENTS[] = {
    {"pipe", COMPONENT_PIPE, PM_ENDCUT, 1, "MainOD", "MainID", "MainThick"},
};
const SizeCombo SIZE_COMBOS[] = {{"MainOD", "MainThick"}};
const KeywordTable KEYWORDS[] = {{KIT_BEVEL_LIST, BEVEL_KEYWORDS, BEVEL_DISPLAY_TEXTS, BEVEL_KIND_COUNT}};
const int UNIT_LABELS[] = {KIT_UNIT_LABEL_WALL, KIT_UNIT_LABEL_OD};
// These are the parameters that carry PF_LENGTH in PARAMS; a new length belongs in both places.
const char* const LENGTHS[] = {"MainOD", "MainThick"};

// The counts are written by hand beside each array, and must change with it: five parameters, two
// unit labels, two lengths. getgui repeats the five.
const ModuleFrame FRAME{PARAMS,      5, COMPONENTS, 1, KIT_NAME_EDIT, SIZE_COMBOS, 1, KEYWORDS, 1,
                        UNIT_LABELS, 2, LENGTHS,    2, 424,           126,         125, kittest_construction};

constexpr DWORD CHILD = WS_CHILD | WS_VISIBLE;
// CBS_DROPDOWN leaves the edit field open to typing, so a size need not be in the list and
// validation has to judge it. The bevel list below is CBS_DROPDOWNLIST and only lets an entry be
// picked.
constexpr DWORD SIZE_COMBO = CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_HASSTRINGS |
                             CBS_NOINTEGRALHEIGHT;
const tubrix_platform::DialogResource DIALOG{
    nullptr, WS_CHILD | DS_SETFONT, 2, 2, 154, 300, "MS Sans Serif", 8,
    {
        {"EDIT", "", KIT_NAME_EDIT, CHILD | WS_BORDER | WS_TABSTOP, 50, 5, 100, 12},
        {"COMBOBOX", "", KIT_OD_COMBO, SIZE_COMBO, 50, 20, 83, 55},
        {"COMBOBOX", "", KIT_WALL_COMBO, SIZE_COMBO, 50, 35, 83, 55},
        {"STATIC", "in", KIT_UNIT_LABEL_OD, CHILD, 138, 22, 15, 8},
        {"STATIC", "in", KIT_UNIT_LABEL_WALL, CHILD, 138, 37, 15, 8},
        {"COMBOBOX", "", KIT_BEVEL_LIST, CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 12, 90, 120, 55},
    },
    0};

const char* info(int, const char* key)
{
    return kit_info(INFO, key);
}

int getgui(ParamMap* params, const char*)
{
    kit_declare_params(params, PARAMS, 5);
    return 0;
}

int getdlg(void*, const char*, int, int)
{
    return 1;
}

// Both checks run whatever the first one finds, and their codes gather in v. The request in wParam
// goes to KitValidation, which posts no messages when it is VALIDATE_QUIET.
int validate(JointWindow* joint, WPARAM wParam)
{
    KitValidation v(joint, wParam);
    ConstructionEntry e;
    kit_check_construction(v, kittest_construction(joint, &e, 0, 0));
    kit_check_pipe(v, joint, joint->getF("MainOD"), joint->getF("MainThick"), "Pipe");
    return v.result();
}

// Labels go between kit_report_begin and kit_report_end. The bevel is stored as a keyword such as
// "bevelcut", so it is turned into its display text before it is printed.
void report(JointWindow* joint, PrintLayout* layout, int component)
{
    kit_report_begin(joint, layout, component);
    layout->addLabel(("Pipe Bevel: " + kit_display_text(joint, KIT_BEVEL_LIST, joint->getS("PrimaryBevel"))).c_str());
    layout->addLabel(kit_length_line("Pipe Diameter: ", joint->getF("MainOD"), joint->getS("Units")).c_str());
    kit_report_end(layout);
}

// The verdict travels through lParam, which must point to an int; the return value 0 says nothing
// about validity. For print labels lParam is the layout and wParam the component.
INT_PTR proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_USER_VALIDATE:
        *reinterpret_cast<int*>(lParam) = validate(joint, wParam);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam));
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, FRAME);
    }
}

// The angle runs from the y axis towards x. With radius 3, angle 0 gives (0, 3, 1.5), and a
// quarter turn gives x = 3 with y and z about 0. The radius given is used as it is, so inner and
// outer edges lie on the same plane.
int dopoint(JointWindow*, CutPoint* out, float radius1, float, float a, int, int, unsigned)
{
    out->x = radius1 * std::sin(a);
    out->y = radius1 * std::cos(a);
    out->z = KIT_CUT_SLOPE * out->y;
    out->param = a;
    out->radius = radius1;
    out->angle = a;
    return 0;
}

// Answers 0 and leaves flat untouched when the component has no shape.
int mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    ShapeParams* s = joint->shape(component);
    return s ? s->toFlat(p3d, flat) : 0;
}

int do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle)
{
    ShapeParams* s = joint->shape(component);
    return s ? s->makePoint(out, radius, axial, angle) : 0;
}

int mapto3d(JointWindow*, CutPoint* p3d, const CutPoint* flat, int, float flatRadius, float radius, unsigned)
{
    return kit_pipe_mapto3d(p3d, flat, flatRadius, radius);
}

// An outside diameter of 6 with a wall of 0.5 gives radii 3 and 2.5. There is no second pipe, so
// the mate's radii repeat the pipe's own.
CutRadii radiiOf(JointWindow* joint)
{
    CutRadii r;
    r.outside = r.mateOutside = joint->getF("MainOD") * 0.5f;
    r.inside = r.mateInside = r.outside - joint->getF("MainThick");
    return r;
}

// The quadrants are computed after the points are made. The answer is the construction's, kept in
// result across that last step.
int genpath3d(JointWindow* joint, int component, int set, int count)
{
    ConstructionEntry e;
    kittest_construction(joint, &e, component, 0);
    const CutRadii r = radiiOf(joint);
    const int result = construction_genpath3d(joint, e, set, component, 0, r, count, 0);
    joint->paths.computeQuadrants(r.outside, r.outside, component, 0, 0.0f, 0);
    return result;
}

int genpath2d(JointWindow* joint, int component, int set)
{
    ConstructionEntry e;
    kittest_construction(joint, &e, component, 0);
    return construction_genpath2d(joint, e, set, component, 0, radiiOf(joint).outside, component == 1 ? 1 : 0);
}

int genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, genpath3d, genpath2d);
}

}  // namespace

const SimpleConstructionTable KIT_TEST_CONSTRUCTION = {
    {{{0, 1, 6, 6, 0, 1, 1, 2, 2, 11, 2}, CONSTRUCTION_EMPTY}, {CONSTRUCTION_EMPTY, CONSTRUCTION_EMPTY}},
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 4, 0}, CONSTRUCTION_EMPTY}, {CONSTRUCTION_EMPTY, CONSTRUCTION_EMPTY}},
    {{{2, 2, 6, 6, 0, 1, 1, 2, 2, 3, 0}, CONSTRUCTION_EMPTY}, {CONSTRUCTION_EMPTY, CONSTRUCTION_EMPTY}},
};

// The caller owns the entry that is filled in. validate judges the returned code, while the path
// generators use only the entry.
int kittest_construction(JointWindow* joint, ConstructionEntry* out, int component, int end)
{
    return simple_construction(joint, KIT_TEST_CONSTRUCTION, out, component, end);
}

const ModuleFrame& kit_test_frame()
{
    return FRAME;
}

BuiltinModuleRow kit_test_module_row()
{
    // The dialog is registered before the row is handed out, under the same name that INFO gives
    // as "dlgname"; the two strings must stay equal.
    tubrix_platform::registerDialogResource(nullptr, "IDD_KIT_TEST", DIALOG);
    return BuiltinModuleRow{info, 0, proc, getgui, getdlg, dopoint, do3dpoint, mappoint, genpath, mapto3d};
}
