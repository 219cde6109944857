// The nine entry points of a built-in module, named after the module:
// <module>_info, _proc, _getgui, _getdlg, _dopoint, _do3dpoint, _mappoint,
// _genpath and _mapto3d. A module's own header declares its set with this.
#pragma once

#include "app/host/module_entry_points.h"

#define DECLARE_MODULE_ENTRY_POINTS(module)                                                                  \
    const char* module##_info(int variant, const char* key);                                                \
    INT_PTR module##_proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);      \
    int module##_getgui(ParamMap* params, const char* classKey);                                            \
    int module##_getdlg(void* buffer, const char* classKey, int reserved, int number);                      \
    int module##_dopoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float sweepAngle, \
                         int component, int end, unsigned flags);                                           \
    int module##_do3dpoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial,    \
                           float angle);                                                                    \
    int module##_mappoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component);          \
    int module##_genpath(JointWindow* joint, int what, int component, int pathSet, int count);              \
    int module##_mapto3d(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component,            \
                         float flatRadius, float radius, unsigned flags)
