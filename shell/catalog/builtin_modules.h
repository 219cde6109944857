// The built-in module classes in New Joint menu order. A module joins the
// program with a MODULE_ROW(module, variant) row in builtin_modules.cpp,
// its entry points declared in its own header (DECLARE_MODULE_ENTRY_POINTS).
#pragma once

#include "app/host/module_entry_points.h"

struct BuiltinModuleRow {
    ModuleInfoFn info;
    int variant;
    ModuleProcFn proc;
    ModuleGetGuiFn getGui;
    ModuleGetDlgFn getDlg;
    ModuleDoPointFn doPoint;
    ModuleDo3DPointFn do3DPoint;
    ModuleMapPointFn mapPoint;
    ModuleGenPathFn genPath;
    ModuleMapTo3DFn mapTo3D;
};

inline constexpr int BUILTIN_MODULE_COUNT = 20;

// The rows, index = module index of the record made from it.
const BuiltinModuleRow* builtin_module_rows();
