// The cone branch module's dialog procedure and host message handler: the
// answers that differ from the shared module frame's are made here, the
// rest are the frame's.
#include "modules/cone/conebranch.h"

#include <cstring>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "modules/kit/kit_dialog_steps.h"
#include "modules/kit/module_kit.h"

namespace {

// WM_USER_GET_PARAM: the inside diameters; "0" for any other name.
void computedParam(JointWindow* joint, const ModuleFrame& frame, const char* name, char* out)
{
    // Writes an answer in either case, so out must have room for ANSWER_TEXT_SIZE characters.
    if (!kit_computed_param(joint, frame, name, out))
        copy_field(out, ANSWER_TEXT_SIZE, "0");
}

// The working values of the line generation and the point function start
// again after every change.
void forgetWorkingValues(JointWindow* joint)
{
    // Once miterpredata is empty, the next conebranch_genpath3d writes its step count afresh, and
    // transitions found for the old shape are not carried over to the new one.
    for (const char* name : {"miterpredata", "transneg", "transpos"})
        joint->paramS(name, "", 1);
}

}  // namespace

// Most answers travel through lParam while the return value stays 0. The frame is picked by class
// before the switch, since the unit conversion, the computed parameters and the default case all
// need it.
INT_PTR conebranch_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Copied: answering may change a parameter and so the record.
    const ConeClass cls = conebranch_params(joint).cls;
    const int headCutType = conebranch_params(joint).headCutType;
    const ModuleFrame& frame = conebranch_frame(cls);
    switch (message) {
    case WM_COMMAND:
        return conebranch_command(joint, dialog, wParam);
    case WM_USER_REFRESHDLG:
        conebranch_initgui(joint, dialog);
        return 0;
    case WM_USER_INITDLL:
        return 0;
    case WM_USER_SETUNITS:
        // The dialog is filled again only when the conversion reports that it did something.
        if (kit_convert_units(joint, frame, wParam))
            conebranch_initgui(joint, dialog);
        return 0;
    case WM_USER_DECLAREPRINTPATHS:
        conebranch_declare_print(joint, static_cast<int>(lParam));
        return 0;
    case WM_USER_DECLARERENDERPATHS:
        conebranch_declare_render(joint, wParam);
        return 0;
    case WM_USER_BUILD3D:
        conebranch_build3d(joint, wParam);
        return 0;
    case WM_USER_GET_ODPARAM:
        kit_answer_text(lParam, wParam == 0 ? "MainOD" : "BranchOD", PARAM_NAME_ANSWER_SIZE);
        return 0;
    case WM_USER_GET_WALLPARAM:
        // The record holds wall thicknesses; the names given here are those of the inside
        // diameters, which WM_USER_GET_PARAM computes on request.
        kit_answer_text(lParam, wParam == 0 ? "MainID" : "BranchID", PARAM_NAME_ANSWER_SIZE);
        return 0;
    case WM_USER_VALIDATE:
        kit_answer_int(lParam, conebranch_validate(joint, static_cast<int>(wParam)));
        return 0;
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, conebranch_hastemplate(joint, wParam));
        return 0;
    case WM_USER_GET_PRINTLABELS:
        // The component is in the low 16 bits of wParam, so 0x00020001 means component 1. Without
        // a layout to fill nothing is done.
        if (lParam)
            conebranch_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_GET_PATHMODE: {
        // Only the header of a plain branch with head cut type 0 is cut as a hole; the branch
        // itself, both miter parts and any other head cut type are end cuts.
        const bool hole = cls == ConeClass::Branch && (wParam & 0xFFFF) == 0 && headCutType == 0;
        kit_answer_int(lParam, hole ? PM_HOLECUT : PM_ENDCUT);
        return 0;
    }
    case WM_USER_GET_COMPONENTTYPE:
        // Components 0 and 1 are both cones; any higher number is answered with 0.
        kit_answer_int(lParam, (wParam & 0xFFFF) <= 1 ? COMPONENT_CONE : 0);
        return 0;
    case WM_USER_GET_SHAPEPARAMS:
        conebranch_shape(joint, static_cast<int>(wParam & 0xFFFF), reinterpret_cast<ShapeParams*>(lParam));
        return 0;
    case WM_USER_GET_PARAM:
        // wParam carries the parameter's name and lParam the buffer for the answer.
        if (lParam)
            computedParam(joint, frame, reinterpret_cast<const char*>(wParam), reinterpret_cast<char*>(lParam));
        return 0;
    case WM_USER_PARAMSCHANGED:
        // Must run before the next sweep, which would otherwise start from working values that
        // belong to the old parameters.
        forgetWorkingValues(joint);
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, frame);
    }
}
