// The branch module's dialog procedure and host message handler: the
// answers that differ from the shared module frame's are made here, the
// rest are the frame's.
#include "modules/branch/branch.h"

#include <cstring>
#include <iterator>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/kit_keyword_tables.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

namespace {

// Handles the dialog commands and host messages of a joint of the Branch, Interference or Plate
// class. branch_proc works out the class and its frame anew for each message and then picks the
// answer. Where a message asks for a value, the answer goes out through lParam and the 0 returned
// says nothing about it. branch_initgui refills the whole dialog from the joint, and runs again
// after a refresh, a unit conversion or a new surface choice. branch_hastemplate turns the
// validation code into a yes or no for one component.
inline constexpr int NAME_LIMIT = 60;

void show(JointWindow* joint, const char* name)
{
    if (Param* p = joint->param(name))
        p->show();
}

// WM_USER_GET_PARAM: the inside diameters and the negated plate thickness;
// "0" for any other name.
void computedParam(JointWindow* joint, const ModuleFrame& frame, const char* name, char* out)
{
    if (kit_computed_param(joint, frame, name, out))
        return;
    // The sign is turned before formatting, so a PlateThick of 0.5 is answered as the text of
    // -0.5. A null name that the frame declines ends at the "0" below.
    if (name && std::strcmp(name, "nPlateThick") == 0)
        copy_field(out, ANSWER_TEXT_SIZE, kit_number6(-joint->getF("PlateThick")).c_str());
    else
        copy_field(out, ANSWER_TEXT_SIZE, "0");
}

// WM_USER_GET_ODPARAM and WM_USER_GET_WALLPARAM, by the component's internal id.
void sizeParam(JointWindow* joint, const ModuleFrame& frame, WPARAM component, bool wall, LPARAM lParam)
{
    if (!lParam)
        return;
    char* out = reinterpret_cast<char*>(lParam);
    // The answer is the name of a parameter, not its value, in a buffer that must hold
    // PARAM_NAME_ANSWER_SIZE characters. Ids 0 and 1 take theirs from the frame's table, the plate
    // ids share "PlateThick" and "zero", and an id that is negative or past PLATE_ID_SADDLE leaves
    // the buffer untouched.
    const int id = branch_componentid(joint, static_cast<int>(component));
    if (id == 0 || id == 1) {
        const KitComponent& c = frame.components[id];
        copy_field(out, PARAM_NAME_ANSWER_SIZE, wall ? c.insideParam : c.odParam);
    } else if (id >= 2 && id <= PLATE_ID_SADDLE) {
        copy_field(out, PARAM_NAME_ANSWER_SIZE, wall ? "PlateThick" : "zero");
    }
}

// Tests the component number as it came, without branch_componentid, unlike sizeParam: 2 to 5
// answer 2, and anything past the pipes and these, negatives included, answers 0.
int componentType(WPARAM wParam)
{
    const int c = static_cast<int>(wParam);
    if (c == 0 || c == 1)
        return COMPONENT_PIPE;
    return c >= 2 && c <= 5 ? 2 : 0;
}

bool straightPlate(JointWindow* joint)
{
    const std::string& type = branch_params(joint).plateType;
    return type == "twostraight" || type == "threestraight";
}

// The straight plate types' branch is the header's size.
void followHeader(JointWindow* joint, const char* branchParam, const char* headerParam)
{
    if (straightPlate(joint))
        joint->paramF(branchParam, joint->getF(headerParam), 0);
}

// WM_COMMAND of the branch plate class's own controls and follow-ups; -1
// for a control it leaves to the frame.
int plateCommand(JointWindow* joint, HWND dialog, const ModuleFrame& frame, WPARAM wParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == BRANCH_IDC_MAIN_OD) {
        // The frame handles the command first, so that the copy made next reads MainOD after it.
        // With a straight plate type and a header diameter of 6, BranchOD becomes 6 too.
        kit_command(joint, dialog, frame, wParam);
        if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)
            followHeader(joint, "BranchOD", "MainOD");
        return 1;
    }
    if (id == BRANCH_IDC_MAIN_WALL) {
        kit_command(joint, dialog, frame, wParam);
        // Copied on any notification of this control, not just on a changed selection or text as
        // for the diameter.
        followHeader(joint, "BranchThick", "MainThick");
        return 1;
    }
    if (id == BRANCH_IDC_PLATE_TYPE) {
        kit_command(joint, dialog, frame, wParam);
        if (code == CBN_SELCHANGE)
            branch_platetypechosen(joint, dialog);
        return 1;
    }
    return -1;
}

// The branch plate's prompt picture follows its plate type (exact); none
// for another.
void plateBitmap(JointWindow* joint, WPARAM request, LPARAM lParam)
{
    if (request == BITMAPID_ICON) {
        kit_answer_int(lParam, 438);
    } else if (request == BITMAPID_THUMBNAIL) {
        kit_answer_int(lParam, 161);
    } else if (request == BITMAPID_PROMPT) {
        const std::string& type = branch_params(joint).plateType;
        // The position in PLATE_TYPES picks the picture: the third type, i = 2, answers 159. The
        // order of that table and of the bitmap numbers must stay in step.
        for (int i = 0; i < PLATE_TYPE_COUNT; ++i)
            if (type == PLATE_TYPES[i])
                kit_answer_int(lParam, 157 + i);
    } else {
        kit_answer_int(lParam, 0);
    }
}

// Every class is sent here, not only the plate. The two pipes are passed on to the frame; for
// other components just the four fields below are written, so the rest of the caller's record
// stays as it was. Numbers outside 0 to 5 still get a record, with thickness 0.
void plateShape(JointWindow* joint, const ModuleFrame& frame, WPARAM wParam, LPARAM lParam)
{
    auto* shape = reinterpret_cast<ShapeParams*>(lParam);
    if (!shape)
        return;
    const int c = static_cast<int>(wParam);
    if (c == 0 || c == 1) {
        kit_proc(joint, nullptr, WM_USER_GET_SHAPEPARAMS, wParam, lParam, frame);
        return;
    }
    shape->radius1 = 0.0f;
    shape->thickness = c >= 2 && c <= 5 ? joint->getF("PlateThick") : 0.0f;
    shape->joint = joint;
    shape->component = c;
}

}  // namespace

// Fills the lists before showing the parameters, since a combo box can select only an entry it
// already holds. A control added here should keep that order.
void branch_initgui(JointWindow* joint, HWND dialog)
{
    const BranchClass cls = branch_class_of(joint->moduleClass());
    const ModuleFrame& frame = branch_frame(cls);
    EnableWindow(GetDlgItem(dialog, BRANCH_IDC_MAIN_WALL), TRUE);
    kit_fill_size_lists(joint, dialog, frame);
    const bool onSurface = std::strcmp(joint->getS("ThroughSurface"), "surface") == 0;
    // Interference has "No Cut" in its bevel list at all times, Branch only while its surface
    // keyword is "surface", and Plate not at all.
    const bool noCut = cls == BranchClass::Interference || (cls == BranchClass::Branch && onSurface);
    kit_fill_bevel_combo(joint, dialog, BRANCH_IDC_PRIMARY_BEVEL, "PrimaryBevel", noCut);
    kit_fill_combo(dialog, BRANCH_IDC_SECONDARY_BEVEL, BEVEL_CHOICE_DISPLAYS, BEVEL_KIND_COUNT);
    if (cls == BranchClass::Plate) {
        // The plate's hole is cut square or bevelled, not by hand.
        kit_fill_combo(dialog, BRANCH_IDC_PLATE_BEVEL, BEVEL_CHOICE_DISPLAYS, 2);
        kit_fill_combo(dialog, BRANCH_IDC_PLATE_TYPE, PLATE_TYPE_DISPLAYS, PLATE_TYPE_COUNT);
    }
    // "Aligned" is reached only from a joint file: the list stops before it.
    if (cls == BranchClass::Branch)
        kit_fill_combo(dialog, BRANCH_IDC_SURFACE, THROUGH_SURFACE_DISPLAYS, THROUGH_SURFACE_COUNT - 1);
    // EM_LIMITTEXT bounds what the user can type; a longer name set by the program still goes in
    // whole.
    SendMessage(GetDlgItem(dialog, BRANCH_IDC_NAME), EM_LIMITTEXT, NAME_LIMIT, 0);
    for (const char* name : {"JointName", "Theta", "PrimaryBevel", "SecondaryBevel"})
        show(joint, name);
    if (cls == BranchClass::Branch)
        show(joint, "ThroughSurface");
    if (cls == BranchClass::Branch || cls == BranchClass::Interference)
        show(joint, "Offset");
    for (const char* name : {"BranchOD", "BranchThick", "MainOD", "MainThick"})
        show(joint, name);
    // The plate's controls show its values, not the template's texts.
    if (cls == BranchClass::Plate)
        for (const char* name : {"PlateThick", "PlateType", "db", "dw", "dt", "PlateRadius", "PostDiam", "FormPad",
                                 "FormFlatA", "FormFlatB", "SaddleGap", "PlateBevel"})
            show(joint, name);
    const char* units = joint->getS("Units");
    for (int i = 0; i < frame.unitLabelCount; ++i)
        SetDlgItemText(dialog, frame.unitLabels[i], units);
    kit_select_size(joint, dialog, frame.sizeCombos[0], units);
    if (branch_platetype(joint) <= 2)
        kit_select_size(joint, dialog, frame.sizeCombos[1], units);
}

// Validates quietly, then reads the code bit by bit: bit 1 blocks the header, bit 2 the branch.
// For a "through" branch, branch_validate adds 0x20002, whose 2 is set, so component 1 answers 0.
// Components above 1 can have a template only in the Plate class, and a component with a negative
// internal id has none either.
int branch_hastemplate(JointWindow* joint, WPARAM wParam)
{
    const int c = static_cast<int>(wParam & 0xF);
    const int code = branch_validate(joint, c | static_cast<int>(VALIDATE_QUIET));
    if (c == 0 && (branch_params(joint).primaryNone || (code & 1)))
        return 0;
    if (c == 1 && (code & 2))
        return 0;
    if (c > 1 && (branch_params(joint).cls != BranchClass::Plate || (code & (c + 1))))
        return 0;
    return branch_componentid(joint, c) < 0 ? 0 : 1;
}

INT_PTR branch_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const BranchClass cls = branch_class_of(joint->moduleClass());
    const ModuleFrame& frame = branch_frame(cls);
    switch (message) {
    case WM_COMMAND:
        // Must run ahead of the common handling: plateCommand calls kit_command itself for its own
        // controls, so going on to the call below would handle the same notification twice. A
        // result of -1 falls through.
        if (cls == BranchClass::Plate) {
            const int handled = plateCommand(joint, dialog, frame, wParam);
            if (handled >= 0)
                return handled;
        }
        if (LOWORD(wParam) == BRANCH_IDC_SURFACE) {
            // The parameter gets the notification before the refill, because branch_initgui reads
            // ThroughSurface again to decide on the bevel list.
            if (Param* p = joint->param("ThroughSurface"))
                p->onNotify(HIWORD(wParam));
            // The header bevel list offers "No Cut" only on the surface.
            if (HIWORD(wParam) == CBN_SELCHANGE)
                branch_initgui(joint, dialog);
            return 1;
        }
        return kit_command(joint, dialog, frame, wParam);
    case WM_USER_REFRESHDLG:
        branch_initgui(joint, dialog);
        return 0;
    case WM_USER_INITDLL:
        if (cls == BranchClass::Plate)
            branch_platerecreate(joint);
        return 0;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, branch_validate(joint, static_cast<int>(wParam)));
        return 0;
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, branch_hastemplate(joint, wParam));
        return 0;
    case WM_USER_SETUNITS:
        if (kit_convert_units(joint, frame, wParam))
            branch_initgui(joint, dialog);
        return 0;
    case WM_USER_DECLAREPRINTPATHS:
        branch_declare_print(joint, static_cast<int>(lParam));
        return 0;
    case WM_USER_DECLARERENDERPATHS:
        branch_declare_render(joint, wParam);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            branch_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_BUILD3D:
        branch_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_PATHMODE:
        if (cls == BranchClass::Plate) {
            int mode = PM_NONE;
            // The mode is written only when branch_platepathmode reports success; otherwise
            // lParam's integer keeps the caller's value, and the return is 0 both times. A wParam
            // of 0x10002 means component 2, end 1.
            if (branch_platepathmode(joint, static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16),
                                     &mode))
                kit_answer_int(lParam, mode);
            return 0;
        }
        // component | end << 16; the mode is the component's at either end.
        return kit_proc(joint, dialog, message, wParam & 0xFFFF, lParam, frame);
    case WM_USER_GET_COMPONENTNAME:
        if (cls == BranchClass::Plate) {
            if (const char* name = branch_platecomponentname(joint, static_cast<int>(wParam)))
                kit_answer_text(lParam, name, COMPONENT_NAME_SIZE);
            return 0;
        }
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    case WM_USER_GET_BITMAPID:
        if (cls == BranchClass::Plate) {
            plateBitmap(joint, wParam, lParam);
            return 0;
        }
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    case WM_USER_GET_SHAPEPARAMS:
        plateShape(joint, frame, wParam, lParam);
        return 0;
    case WM_USER_GET_ODPARAM:
    case WM_USER_GET_WALLPARAM:
        sizeParam(joint, frame, wParam, message == WM_USER_GET_WALLPARAM, lParam);
        return 0;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, componentType(wParam));
        return 0;
    case WM_USER_GET_PARAM:
        // wParam carries the name as a pointer and lParam the buffer, which has to hold
        // ANSWER_TEXT_SIZE characters.
        if (lParam)
            computedParam(joint, frame, reinterpret_cast<const char*>(wParam), reinterpret_cast<char*>(lParam));
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    }
}
