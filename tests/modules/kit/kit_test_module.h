// A one-pipe module built on the module kit, for the kit's tests: the pipe
// end is cut by the plane z = y / 2, its dialog "IDD_KIT_TEST" holds the
// name edit (100), the diameter and wall combos (101, 102), the unit
// labels (104, 105) and the bevel-kind list (106).
#pragma once

#include "shell/catalog/builtin_modules.h"
#include "modules/kit/module_kit.h"

inline constexpr int KIT_NAME_EDIT = 100;
inline constexpr int KIT_OD_COMBO = 101;
inline constexpr int KIT_WALL_COMBO = 102;
inline constexpr int KIT_UNIT_LABEL_WALL = 104;
inline constexpr int KIT_UNIT_LABEL_OD = 105;
inline constexpr int KIT_BEVEL_LIST = 106;

// Slope of the cut plane z = KIT_CUT_SLOPE * y.
inline constexpr float KIT_CUT_SLOPE = 0.5f;

// The module's description as the kit reads it.
const ModuleFrame& kit_test_frame();
// Its construction table and lookup.
extern const SimpleConstructionTable KIT_TEST_CONSTRUCTION;
int kittest_construction(JointWindow* joint, ConstructionEntry* out, int component, int end);
// The entry-point row; registers the dialog resource on first use.
BuiltinModuleRow kit_test_module_row();
