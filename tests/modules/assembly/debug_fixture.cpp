// The automation module's test registration and the helpers its tests share.
#include "debug_fixture.h"

#include <cstring>

#include "shell/catalog/builtin_modules.h"
#include "app/common/frame_windows.h"
#include "modules/assembly/debug.h"
#include "modules/pipe/miter.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/win.h"

namespace {

// Adds module records for the tests and works joint dialogs through the messages and keystrokes a
// user would cause. This callback answers "union" for the class key and hands every other key to
// the miter, so a joint built on it is a miter in all but class.
const char* unionClassInfo(int variant, const char* key)
{
    if (key && std::strcmp(key, "class") == 0)
        return "union";
    return miter_info(variant, key);
}

}  // namespace

void DebugTest::SetUp()
{
    ModuleTest::SetUp();
    debugIndex = addModule(BuiltinModuleRow{debug_info, 0, debug_proc, debug_getgui, debug_getdlg, debug_dopoint,
                                            debug_do3dpoint, debug_mappoint, debug_genpath, debug_mapto3d});
}

JointWindow* DebugTest::newUnionClassJoint()
{
    // Registered on the first call and kept in unionIndex, so a later call in the same test adds
    // no second record.
    if (unionIndex < 0)
        unionIndex = addModule(BuiltinModuleRow{unionClassInfo, 0, miter_proc, miter_getgui, miter_getdlg,
                                                miter_dopoint, miter_do3dpoint, miter_mappoint, miter_genpath,
                                                miter_mapto3d});
    return newJoint(unionIndex);
}

void DebugTest::type(JointWindow* joint, int id, const std::string& text)
{
    HWND edit = control(joint, id);
    tubrix_test::focus(edit);
    // Selecting the whole text makes the typing replace the old value instead of adding to it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    tubrix_test::typeText(text);
}

void DebugTest::chooseBase(JointWindow* debug, const std::string& name)
{
    HWND combo = control(debug, DEBUG_IDC_BASE);
    // The exact match tells "Miter Joint" from "Miter Joint [1]"; a missing name gives -1, caught
    // below.
    const LRESULT entry =
        SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
    ASSERT_GE(entry, 0) << name;
    tubrix_test::chooseComboEntry(combo, static_cast<int>(entry));
    tubrix_test::pump();
}

std::string DebugTest::statusText() const
{
    char text[256] = {};
    SendMessageA(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    return text;
}
