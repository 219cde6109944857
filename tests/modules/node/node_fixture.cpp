// The windowless node joint of the node module's tests.
#include "node_fixture.h"

#include <cstring>
#include <stdexcept>

#include "app/common/text_utils.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/kit/module_kit.h"
#include "platform/testing/registry_capture.h"

namespace {

// Both translation messages carry the control id in wParam and a writable text in lParam, which is
// overwritten with the answer. Returning TRUE for WM_INITDIALOG leaves the initial focus to the
// system, and FALSE elsewhere leaves the message to default dialog handling.
INT_PTR dialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    char* text = reinterpret_cast<char*>(lParam);
    if (message == WM_USER_GET_DISPLAYTEXT) {
        node_display_of(static_cast<int>(wParam), text);
        return TRUE;
    }
    if (message == WM_USER_GET_KEYWORD) {
        node_keyword_of(static_cast<int>(wParam), text);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

// The registry replacement has to be in place before the settings are initialised.
void NodeTest::SetUp()
{
    tubrix_test::useMemoryRegistry();
    settings_init();
}

// The joint goes first, while its module slot is still filled. The slot must then be cleared
// because it points at a member of this fixture, which is about to be destroyed.
void NodeTest::TearDown()
{
    joint.reset();
    if (slot >= 0)
        moduleTable[slot] = nullptr;
    settings_release();
}

// May be called repeatedly in one test: the slot is kept, the record is initialised again for the
// new variant and the previous joint is destroyed, so pointers from an earlier call become
// invalid.
JointWindow* NodeTest::makeJoint(int variant)
{
    record.init(nullptr, "", node_info, variant, node_proc, node_getgui, node_getdlg, node_dopoint,
                node_do3dpoint, node_mappoint, node_genpath, node_mapto3d);
    // The search runs downward from the last entry but one and stops at the first free slot.
    if (slot < 0)
        for (int i = MODULE_TABLE_SIZE - 2; i >= 0 && slot < 0; --i)
            if (!moduleTable[i])
                slot = i;
    if (slot < 0)
        throw std::runtime_error("module table full");
    moduleTable[slot] = &record;
    joint = std::make_unique<JointWindow>();
    joint->moduleIndex = slot;
    // The class name selects the parameter set, so only variant 1 gets a miter angle.
    node_getgui(&joint->paramMap, record.className);
    return joint.get();
}

void NodeTest::set(const char* name, const char* text)
{
    joint->paramS(name, text, 0);
}

void NodeTest::setSetting(const char* key, const char* text)
{
    settings.get(key)->set(text, PARAM_SET_QUIET);
}

std::vector<std::string> NodeTest::messageTexts() const
{
    std::vector<std::string> out;
    for (const Message& m : joint->messages.messages)
        out.push_back(m.text);
    return out;
}

// The first pass, with no buffer, only returns the size. The 0xCD fill keeps a byte that the
// second pass skips from passing as a written zero.
std::vector<unsigned char> node_template(const char* classKey, int n)
{
    const int size = node_getdlg(nullptr, classKey, 0, n);
    std::vector<unsigned char> bytes(static_cast<size_t>(size), 0xCD);
    const int written = node_getdlg(bytes.data(), classKey, 0, n);
    EXPECT_EQ(written, size) << "the two passes differ";
    return bytes;
}

HWND node_dialog(const char* classKey, int n)
{
    const std::vector<unsigned char> bytes = node_template(classKey, n);
    // The template makes a child dialog: it needs a window to sit in.
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
    // The system needs the template only during this call, so the local bytes may go away on
    // return.
    HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), parent,
                                             dialogProc, 0, bytes.size());
    // On failure nobody else holds the parent, so it is destroyed here. On success
    // node_dialog_close finds it through the dialog.
    if (!dialog)
        DestroyWindow(parent);
    return dialog;
}

// The module is told while the dialog handle is still valid. Destroying the parent then destroys
// the dialog with it.
void node_dialog_close(HWND dialog)
{
    node_dialog_destroyed(dialog);
    DestroyWindow(GetParent(dialog));
}
