// Test-only module records of the classes no menu offers.
#include "support/unregistered_modules.h"

#include <cstring>

#include "modules/branch/branch.h"
#include "modules/branch/wye.h"
#include "modules/cone/conebranch.h"
#include "modules/cone/conereducer.h"
#include "modules/cone/eccrdcr.h"

// A record of the module's own entry points under another descriptor.
#define UNREGISTERED_ROW(info, module, variant)                                                       \
    BuiltinModuleRow{info,           variant,         module##_proc,      module##_getgui,          \
                     module##_getdlg, module##_dopoint, module##_do3dpoint, module##_mappoint,      \
                     module##_genpath, module##_mapto3d}

// Builds module rows that run a real module's entry points under a chosen descriptor and variant
// number. The macro pastes the module name onto each entry-point suffix, so a row needs only those
// three inputs. Two descriptor functions answer by key: one from its own table, the other by
// overriding a few keys of the wye module. The remaining rows keep their module's own descriptor.
const char* branchplate_test_info(int, const char* key)
{
    static const struct {
        const char* key;
        const char* answer;
    } info[] = {{"num", "1"},          {"name", "Branch Plate"}, {"class", "branchplate"},
                {"category", "joint"}, {"menu", "Branch Plate"}, {"description", "a branch joined by plates"},
                {"version", "1.0"},    {"thumb", "161"},         {"dlgname", "DYNAMIC_ASK"}};
    for (const auto& entry : info)
        if (key && std::strcmp(key, entry.key) == 0)
            return entry.answer;
    // A null or unknown key ends here with an empty string, so callers can compare the answer
    // without a null check.
    return "";
}

const char* wyeplate_test_info(int, const char* key)
{
    if (key && std::strcmp(key, "class") == 0)
        return "wyeplate";
    if (key && std::strcmp(key, "name") == 0)
        return "Wye with Crotch Plate";
    if (key && std::strcmp(key, "dlgname") == 0)
        return "IDD_DLG_WYEPLATE";
    // Keys not overridden above, null included, go to the wye module as variant 0, whatever
    // variant was asked for.
    return wye_info(0, key);
}

BuiltinModuleRow branchplate_test_row()
{
    return UNREGISTERED_ROW(branchplate_test_info, branch, 0);
}

BuiltinModuleRow wyeplate_test_row()
{
    return UNREGISTERED_ROW(wyeplate_test_info, wye, 0);
}

BuiltinModuleRow coneinterference_test_row()
{
    // The descriptor and entry points are the cone branch module's own, so variant 2 alone selects
    // the class.
    return UNREGISTERED_ROW(conebranch_info, conebranch, 2);
}

BuiltinModuleRow conereducer_test_row()
{
    return UNREGISTERED_ROW(conereducer_info, conereducer, 0);
}

BuiltinModuleRow eccrdcr_test_row()
{
    return UNREGISTERED_ROW(eccrdcr_info, eccrdcr, 0);
}
