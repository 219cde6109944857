// Stand-ins for the built-in modules that have not landed yet. Each answers
// its module's descriptor (class, name, menu text, dialog name, variant
// count) for every variant of the module; its other entry points do nothing,
// so a joint of a placeholder module declares no parameters and answers no
// message.
#pragma once

#include "app/host/module_entry_points.h"

// The modules, by the name their entry points carry.
enum PlaceholderModule : int {
    PH_BEVEL,
    PH_ENDCAP,
    PH_MITER,
    PH_OFFSET,
    PH_SEGTURN,
    PH_BRANCH,
    PH_ELBOWBRANCH,
    PH_REPAD,
    PH_WYE,
    PH_CONEBRANCH,
    PH_NODE,
    PH_UNION,
    PH_MODULE_COUNT
};

// The Info entry point of one placeholder module.
ModuleInfoFn placeholder_info(PlaceholderModule module);

INT_PTR placeholder_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int placeholder_getgui(ParamMap* params, const char* classKey);
int placeholder_getdlg(void* buffer, const char* classKey, int reserved, int number);
int placeholder_dopoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float sweepAngle,
                        int component, int end, unsigned flags);
int placeholder_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial,
                          float angle);
int placeholder_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component);
int placeholder_genpath(JointWindow* joint, int what, int component, int pathSet, int count);
int placeholder_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component,
                        float flatRadius, float radius, unsigned flags);
