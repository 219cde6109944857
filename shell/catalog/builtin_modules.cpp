/*
 * Builds one constant table that pairs the entry points of the built-in modules with a variant
 * number. MODULE_ROW pastes the module's name onto nine fixed endings, so a module lacking one of
 * these functions stops the build. Rows of one module share the same functions and differ only in
 * the variant, as bevel 0 and bevel 1 do. The module registry copies the rows into records in this
 * order.
 */
#include "shell/catalog/builtin_modules.h"

#include "app/host/module_entry_declarations.h"
#include "modules/assembly/union.h"
#include "modules/branch/branch.h"
#include "modules/branch/elbowbranch.h"
#include "modules/branch/repad.h"
#include "modules/branch/wye.h"
#include "modules/cone/conebranch.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/pipe/bevel.h"
#include "modules/pipe/endcap.h"
#include "modules/pipe/miter.h"
#include "modules/pipe/offset.h"
#include "modules/pipe/segturn.h"

// A module's own entry points.
#define MODULE_ROW(module, variant)                                                                    \
    BuiltinModuleRow{module##_info,     variant,          module##_proc,     module##_getgui,        \
                     module##_getdlg,   module##_dopoint, module##_do3dpoint, module##_mappoint,     \
                     module##_genpath,  module##_mapto3d}

const BuiltinModuleRow* builtin_module_rows()
{
    // Row order decides the module index, so a row put in the middle shifts the ones after it. Too
    // many rows fail to compile, but too few leave rows of null pointers at the end; change
    // BUILTIN_MODULE_COUNT together with the rows. The name union is a C++ keyword, yet it works
    // here because it is pasted into a longer name before the compiler sees it.
    static const BuiltinModuleRow rows[BUILTIN_MODULE_COUNT] = {
        MODULE_ROW(bevel, 0),                // bevel
        MODULE_ROW(branch, 0),               // branch
        MODULE_ROW(bevel, 1),                // conebevel
        MODULE_ROW(conebranch, 0),           // conebranch
        MODULE_ROW(conebranch, 1),           // conemiter
        MODULE_ROW(wye, 1),                  // cross
        MODULE_ROW(endcap, 0),               // endcap
        MODULE_ROW(elbowbranch, 0),          // elbowbranch
        MODULE_ROW(elbowbranch, 1),          // elbowsidebranch
        MODULE_ROW(elbowbranch, 2),          // elbowinsidebranch
        MODULE_ROW(branch, 1),               // interference
        MODULE_ROW(miter, 0),                // miter
        MODULE_ROW(node, 1),                 // miterednode
        MODULE_ROW(node, 0),                 // node
        MODULE_ROW(repad, 0),                // repad
        MODULE_ROW(offset, 0),               // offset
        MODULE_ROW(segturn, 1),              // helix
        MODULE_ROW(segturn, 0),              // segturn
        MODULE_ROW(union, 0),                // union
        MODULE_ROW(wye, 0),                  // wye
    };
    return rows;
}
