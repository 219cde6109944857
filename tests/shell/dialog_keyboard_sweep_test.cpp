// A fitter's round through every dialog the program can show (the dialogs
// of dialog_walk.h): Tab from the first field to the last, a new value typed
// into each, the keys as the window system has them so that the dialog
// manager moves the focus; then every field holds exactly what was typed.
#include "dialog_walk.h"

#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/params/param.h"
#include "shell/startup.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

namespace {

std::string className(HWND window)
{
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A field the user types into: an edit that is not read-only, or an
// editable combo box.
bool typable(HWND control)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
    const std::string cls = className(control);
    if (strcasecmp(cls.c_str(), "Edit") == 0)
        return !(style & ES_READONLY);
    if (strcasecmp(cls.c_str(), "ComboBox") == 0)
        return (style & 0x3) != CBS_DROPDOWNLIST;
    return false;
}

std::string textOf(HWND window)
{
    char text[300] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void press(int virtualKey)
{
    ASSERT_NE(GetFocus(), nullptr);
    tubrix_test::windowSystemKey(GetFocus(), virtualKey);
    tubrix_test::pump();
}

// A field that takes whole numbers only: a number edit, or a joint's
// integer parameter (which drops a typed full stop and what follows it).
bool wholeNumbers(HWND field, JointWindow* joint)
{
    if (static_cast<DWORD>(GetWindowLongA(field, GWL_STYLE)) & ES_NUMBER)
        return true;
    const Param* param = joint ? joint->paramById(GetDlgCtrlID(field)) : nullptr;
    return param && param->type == PV_INT;
}

// The k-th value typed in the walk, as measures are typed (digits and a
// full stop where the field takes one); never one typed before, since joint
// names are kept unique.
std::string valueFor(std::size_t k, bool whole) { return std::to_string(k + 2) + (whole ? "" : ".5"); }

struct Typed {
    HWND field;
    std::string value;
};

// A joint's dialog takes the keys through the program's own main loop
// filter; any other dialog as its modal loop or owner offers them to it.
void sweep(HWND dialog, const std::string& name, JointWindow* joint, std::size_t& count)
{
    ASSERT_NE(dialog, nullptr) << name;
    if (!joint)
        tubrix_test::setPumpFilter([dialog](MSG& msg) { return IsDialogMessageA(dialog, &msg) != FALSE; });
    tubrix_test::pump();
    // The round starts on the last tab stop, so the first Tab comes to the
    // first one, as the dialog manager orders them.
    HWND last = GetNextDlgTabItem(dialog, nullptr, TRUE);
    if (last) {
        SetFocus(last);
        tubrix_test::pump();
    }
    std::vector<Typed> typed;
    std::vector<HWND> passed;
    for (int steps = 0; last && steps < 400 && IsWindow(dialog); ++steps) {
        press(VK_TAB);
        HWND at = GetFocus();
        if (!at || std::find(passed.begin(), passed.end(), at) != passed.end())
            break;  // round the dialog once
        passed.push_back(at);
        if (!typable(at))
            continue;
        const std::string value = valueFor(count++, wholeNumbers(at, joint));
        for (char c : value)
            press(c == '.' ? VK_OEM_PERIOD : c);
        typed.push_back({at, value});
    }
    ASSERT_TRUE(IsWindow(dialog)) << name << ": the round closed the dialog";
    for (const Typed& t : typed)
        EXPECT_EQ(textOf(t.field), t.value) << name << ", field " << GetDlgCtrlID(t.field);
    if (!joint)
        tubrix_test::setPumpFilter([](MSG& msg) { return message_filter(msg); });
}

JointWindow* jointOf(HWND dialog)
{
    for (JointWindow* joint : joints)
        if (joint->hwndDialog == dialog)
            return joint;
    return nullptr;
}

using DialogKeyboardSweep = DialogWalk;

}  // namespace

TEST_F(DialogKeyboardSweep, EveryFieldOfEveryDialogHoldsWhatWasTypedAfterTab)
{
    std::size_t count = 0;
    walkEveryDialog(
        [&count](HWND dialog, const std::string& name) { sweep(dialog, name, jointOf(dialog), count); });
    EXPECT_GT(count, 100u) << "fields typed into";
}
