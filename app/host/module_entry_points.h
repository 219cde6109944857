// The nine entry points every joint-type module supplies, built in or in a
// library (exported there under the names "Info", "Proc", "GetGui", "GetDlg",
// "DoPoint", "MapPoint", "GenPath", "Do3DPoint" and "MapTo3D").
#pragma once

#include "platform/wintypes.h"

class JointWindow;
class ParamMap;
struct CutPoint;

// Constant descriptor text for a key ("" for an unknown key). The text need
// only stay valid until the next call.
using ModuleInfoFn = const char* (*)(int variant, const char* key);
// The module's dialog procedure and the host's message channel. The result is
// not used: answers go through LPARAM (WM_USER_USESJOINT: WPARAM).
using ModuleProcFn = INT_PTR (*)(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Declares the joint's parameters into its (empty) map.
using ModuleGetGuiFn = int (*)(ParamMap* params, const char* classKey);
// Dialog template size (buffer null) or contents; see JointModule::dialogSource.
using ModuleGetDlgFn = int (*)(void* buffer, const char* classKey, int reserved, int number);
// One point of the 3D cut line of (component, end) at the sweep angle.
using ModuleDoPointFn = int (*)(JointWindow* joint, CutPoint* out, float radius1, float radius2,
                                float sweepAngle, int component, int end, unsigned flags);
// The template point of a 3D cut-line point.
using ModuleMapPointFn = int (*)(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component);
// Generates the component's lines into the joint's path store.
using ModuleGenPathFn = int (*)(JointWindow* joint, int what, int component, int pathSet, int count);
// A point on the component's surface in joint space.
using ModuleDo3DPointFn = int (*)(JointWindow* joint, CutPoint* out, int component, float radius,
                                  float axial, float angle);
// The 3D point of a template point; flags bit 0 keeps the component's own frame.
using ModuleMapTo3DFn = int (*)(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component,
                                float flatRadius, float radius, unsigned flags);
