// The walk over every dialog the program can show (see dialog_walk.h).
#include "dialog_walk.h"

#include "app/common/frame_windows.h"
#include "app/host/module_entry_declarations.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "modules/assembly/debug.h"
#include "modules/assembly/union.h"
#include "modules/node/node.h"
#include "platform/resource_registry.h"
#include "platform/testing/combo_driving.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "shell/catalog/builtin_modules.h"
#include "shell/frame_window.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

// Brings up dialogs one after another and hands each window, with a name for messages, to the
// caller's visit callback while it is still open. The walk goes from the start screen through two
// modal dialogs, the joint dialogs and the branch plate templates to the dialog resources. The set
// of shown names ties the stages together: a resource recorded by an earlier stage is skipped by
// the last one, and the set's size is the result. Joint dialogs are driven through click and
// choose between visits.
DECLARE_MODULE_ENTRY_POINTS(branch);

namespace {

// Positions in the module table, compared with the loop index in walkEveryDialog. Moving or
// inserting a row there gives the branch or union steps to another joint without a compile error.
constexpr int NODE_INDEX = 13, MITERED_NODE_INDEX = 12, UNION_INDEX = 18;

// TRUE for WM_INITDIALOG lets the dialog manager set the first focus; other messages get their
// default handling. Nothing here closes the dialog, so its creator has to destroy it.
INT_PTR plainProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

std::string upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void DialogWalk::TearDown()
{
    if (parent)
        DestroyWindow(parent);
    ModuleTest::TearDown();
}

// Made on first use and then shared by the templates and plain resources. It is visible because a
// child-style dialog in a hidden parent stays unseen even after ShowWindow.
HWND DialogWalk::host()
{
    if (!parent)
        parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 1400, nullptr, nullptr, nullptr,
                                 nullptr);
    return parent;
}

void DialogWalk::visitTemplate(const Visit& visit, int (*getDlg)(void*, const char*, int, int), const char* cls,
                               int n, const std::string& name)
{
    // The first call has no buffer and only yields the byte count; the second one writes the
    // template.
    const int size = getDlg(nullptr, cls, 0, n);
    ASSERT_GT(size, 0) << name;
    // DWORD storage gives the alignment a dialog template needs, with the size rounded up: 101
    // bytes take (101 + 3) / 4 = 26 DWORDs, or 104 bytes.
    std::unique_ptr<DWORD[]> bytes(new DWORD[(size + 3) / 4]());
    getDlg(bytes.get(), cls, 0, n);
    HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.get()), host(),
                                             plainProc, 0, static_cast<std::size_t>(size));
    ShowWindow(dialog, SW_SHOW);
    visit(dialog, name);
    DestroyWindow(dialog);
}

void DialogWalk::click(JointWindow* joint, int id)
{
    notify(joint, id, BN_CLICKED);
    tubrix_test::advance(1000);
    tubrix_test::pump();
}

void DialogWalk::choose(JointWindow* joint, int id, const std::string& text)
{
    HWND combo = control(joint, id);
    // Starting at -1 searches the whole list for a complete match. No match gives CB_ERR, which is
    // negative, so the assertion leaves before anything is chosen.
    const LRESULT entry =
        SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    ASSERT_GE(entry, 0) << text;
    tubrix_test::chooseComboEntry(combo, static_cast<int>(entry));
    tubrix_test::advance(1000);
    tubrix_test::pump();
}

// One walk, so that every resource not shown filled is still shown as written.
std::size_t DialogWalk::walkEveryDialog(const Visit& visit)
{
    std::set<std::string> shown;  // resource names already checked filled

    if (!openScreen) {
        ADD_FAILURE() << "no start screen";
        return 0;
    }
    visit(openScreen, "open_screen");
    shown.insert("IDD_OPENSCREEN");
    {
        tubrix_test::ModalScript script;
        // The handler is set before the command because a modal dialog holds the command until it
        // ends; EndDialog is what lets the walk go on.
        script.onDialog("IDD_DLG_OPTIONS", [&](HWND dialog) {
            visit(dialog, "options");
            EndDialog(dialog, IDCANCEL);
        });
        frame_command(frameWindow, 2020);
        script.onDialog("Open New Joint", [&](HWND dialog) {
            visit(dialog, "new_joint_picker");
            EndDialog(dialog, IDCANCEL);
        });
        frame_command(frameWindow, 2099);
        tubrix_test::pump();
        EXPECT_EQ(script.pending(), 0u);
        shown.insert("IDD_DLG_OPTIONS");
    }

    // The joint dialogs as New Joint fills them; the node's and the union's
    // at several counts.
    for (int i = 0; i < BUILTIN_MODULE_COUNT; ++i) {
        JointWindow* joint = newJoint(i);
        if (!joint)  // a pad: its own joint first, then the hidden one it hosts
            for (JointWindow* j : joints)
                if (std::strcmp(j->moduleClass(), moduleTable[i]->className) == 0)
                    joint = j;
        if (!joint || !joint->hwndDialog)
            continue;  // a type without a dialog of its own
        const std::string cls = joint->moduleClass();
        // Upper case, because the last stage compares names exactly with the registry's.
        shown.insert(upper(moduleTable[i]->dlgname));
        if (i == NODE_INDEX || i == MITERED_NODE_INDEX) {
            // The visit precedes the click, so the names ending in 1, 2 and 5 show the dialog
            // after 0, 1 and 4 clicks.
            for (int branches = 1; branches <= 5; ++branches) {
                if (branches == 1 || branches == 2 || branches == 5)
                    visit(joint->hwndDialog, "joint_" + cls + "_" + std::to_string(branches));
                click(joint, NODE_IDC_ADD_BRANCH);
            }
        } else if (i == UNION_INDEX) {
            visit(joint->hwndDialog, "joint_union_0");
            choose(joint, UNION_ID_JOINT, joints.front()->getS("JointName"));
            click(joint, UNION_IDC_ADD);
            visit(joint->hwndDialog, "joint_union_1");
            click(joint, UNION_IDC_ADD);
            click(joint, UNION_IDC_ADD);
            visit(joint->hwndDialog, "joint_union_3");
        } else {
            visit(joint->hwndDialog, "joint_" + cls);
        }
    }
    // The automation module, which only tests register, in its joint window.
    const int debug = addModule(BuiltinModuleRow{debug_info, 0, debug_proc, debug_getgui, debug_getdlg, debug_dopoint,
                                                 debug_do3dpoint, debug_mappoint, debug_genpath, debug_mapto3d});
    JointWindow* automation = newJoint(debug);
    if (!automation) {
        ADD_FAILURE() << "no automation joint";
        return shown.size();
    }
    visit(automation->hwndDialog, "joint_debug");

    // The branch plate's run-time template of each plate type.
    for (int n : {0, 1, 2, 3})
        visitTemplate(visit, branch_getdlg, "branchplate", n, "branchplate_" + std::to_string(n));

    // Every other dialog resource as written.
    for (const tubrix_platform::ResourceId& id :
         tubrix_platform::resourceIds(nullptr, tubrix_platform::ResourceKind::Dialog)) {
        // A resource without a name is keyed by its number in decimal: ordinal 105 becomes "105"
        // and is visited as "resource_105".
        const std::string name = id.name.empty() ? std::to_string(id.ordinal) : id.name;
        if (shown.count(name))
            continue;
        HWND dialog = CreateDialogParamA(nullptr, id.name.empty() ? MAKEINTRESOURCE(id.ordinal) : id.name.c_str(),
                                         host(), plainProc, 0);
        ShowWindow(dialog, SW_SHOW);
        visit(dialog, "resource_" + name);
        DestroyWindow(dialog);
        shown.insert(name);
    }
    // Counts distinct names, so a dialog visited at several counts adds one, and the picker, the
    // debug joint and the plate templates add nothing at their own visits.
    return shown.size();
}
