// Module records of the joint classes the program has entry points for but
// offers in no menu: a test appends one after the built-in modules and makes
// its joints through that record's New Joint command.
#pragma once

#include "shell/catalog/builtin_modules.h"

// The branch module as "branchplate" (a branch joined by plates).
const char* branchplate_test_info(int variant, const char* key);
BuiltinModuleRow branchplate_test_row();
// The wye module as "wyeplate" (a wye with crotch plates).
const char* wyeplate_test_info(int variant, const char* key);
BuiltinModuleRow wyeplate_test_row();
// The cone branch module's third class, "coneinterference".
BuiltinModuleRow coneinterference_test_row();
BuiltinModuleRow conereducer_test_row();
BuiltinModuleRow eccrdcr_test_row();
