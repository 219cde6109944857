// The rolling offset's dialog procedure and host message handler: it
// answers validation, report, the path declarations and the 3D build
// itself, keeps its two information texts up to date, gives the same pipe
// answers for every component number, and leaves everything else to the
// shared module frame.
#include "modules/pipe/offset.h"

#include <string>

#include "app/host/module_messages.h"
#include "modules/kit/module_kit.h"
#include "platform/win.h"

void offset_initgui(JointWindow* joint, HWND dialog)
{
    kit_initgui(joint, dialog, offset_frame());
}

void offset_info_texts(JointWindow* joint, HWND dialog)
{
    const OffsetParams& p = offset_params(joint);
    const std::string offset = "offset: " + kit_number(p.offset) + " " + p.units;
    const std::string miter = "miter: " + kit_number(p.miterDegrees) + " deg";
    SendMessageA(GetDlgItem(dialog, OFFSET_IDC_OFFSET_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(offset.c_str()));
    SendMessageA(GetDlgItem(dialog, OFFSET_IDC_MITER_TEXT), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(miter.c_str()));
}

INT_PTR offset_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The same pipe for every component number.
    if (kit_answer_one_pipe(joint, dialog, message, wParam, lParam, offset_frame()))
        return 0;
    switch (message) {
    case WM_USER_REFRESHDLG:
        offset_initgui(joint, dialog);
        SendMessageA(dialog, WM_USER_PARAMSCHANGED, 0, 0);
        return 0;
    case WM_USER_PARAMSCHANGED:
        offset_info_texts(joint, dialog);
        return 0;
    case WM_USER_VALIDATE:
        if (lParam)
            *reinterpret_cast<int*>(lParam) = offset_validate(joint, wParam);
        return 0;
    case WM_USER_GET_PRINTLABELS:
        if (lParam)
            offset_report(joint, reinterpret_cast<PrintLayout*>(lParam), static_cast<int>(wParam & 0xFFFF));
        return 0;
    case WM_USER_DECLAREPRINTPATHS:
        offset_declare_print(joint, static_cast<int>(lParam));
        return 0;
    case WM_USER_DECLARERENDERPATHS:
        offset_declare_render(joint);
        return 0;
    case WM_USER_BUILD3D:
        offset_build3d(joint, wParam);
        return 0;
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, 1);
        return 0;
    default:
        return kit_proc(joint, dialog, message, wParam, lParam, offset_frame());
    }
}
