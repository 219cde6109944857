// The record of one module class: its descriptor, its library and its entry
// points. Built-in records are callable at once; a library record loads its
// library on the first call that needs its code.
#pragma once

#include "app/host/module_entry_points.h"
#include "platform/wintypes.h"

#include <memory>
#include <string>

enum ModuleState : int {
    MODULE_EMPTY = 0,       // no descriptor
    MODULE_NOT_LOADED = 1,  // library module, library not loaded
    MODULE_LOADED = 2,      // library module, library loaded
    MODULE_BUILT_IN = 3,
};

// The dialog a module asks for (its dlgname and, when asked, GetDlg).
struct ModuleDialogSource {
    enum Kind { NONE, RESOURCE, TEMPLATE };
    Kind kind = NONE;
    std::string resourceName;                // RESOURCE: a dialog of the program's resources
    std::unique_ptr<unsigned char[]> bytes;  // TEMPLATE: an in-memory dialog template
    int size = 0;                            // TEMPLATE: its size in bytes
};

struct JointModule {
    char path[260] = {};          // library file; empty for a built-in module
    char name[60] = {};
    char description[400] = {};
    char className[60] = {};
    char category[60] = {};
    char menu[60] = {};
    char version[30] = {};
    char dlgname[60] = {};
    HBITMAP thumbnail = nullptr;
    HINSTANCE instance = nullptr;
    int state = MODULE_EMPTY;
    ModuleInfoFn Info = nullptr;
    ModuleGetGuiFn GetGui = nullptr;
    ModuleGetDlgFn GetDlg = nullptr;
    ModuleProcFn Proc = nullptr;
    ModuleDoPointFn DoPoint = nullptr;
    ModuleDo3DPointFn Do3DPoint = nullptr;
    ModuleMapPointFn MapPoint = nullptr;
    ModuleGenPathFn GenPath = nullptr;
    ModuleMapTo3DFn MapTo3D = nullptr;

    // Fills the record from the descriptor of variant. A non-empty path makes
    // a library record (its entry points come from load); otherwise the given
    // entry points are the module's own.
    void init(HINSTANCE instance, const char* path, ModuleInfoFn info, int variant, ModuleProcFn proc,
              ModuleGetGuiFn getGui, ModuleGetDlgFn getDlg, ModuleDoPointFn doPoint,
              ModuleDo3DPointFn do3DPoint, ModuleMapPointFn mapPoint, ModuleGenPathFn genPath,
              ModuleMapTo3DFn mapTo3D);
    // The library instance once every required export is resolved; null for a
    // built-in record and when the library cannot be loaded (tried again next time).
    HINSTANCE load();
    // 0 when GetGui was called, 1 when the library could not be loaded.
    int getGui(ParamMap* params);
    int unload();
    int release();

    // The calling rule of every host wrapper: built-in records are called
    // directly, library records once loaded. A module that cannot be called
    // answers nothing: each wrapper returns 0 and leaves every output alone.
    bool callable();
    INT_PTR proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    int doPoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float sweepAngle,
                int component, int end, unsigned flags);
    int mapPoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component);
    int genPath(JointWindow* joint, int what, int component, int pathSet, int count);
    int do3DPoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial, float angle);
    int mapTo3D(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component, float flatRadius,
                float radius, unsigned flags);
    // Which dialog the module's joint uses; number is 1 for the first dialog
    // and the re-creation number afterwards. NONE when the module cannot say.
    ModuleDialogSource dialogSource(int number);

private:
    void clearEntryPoints();
};
