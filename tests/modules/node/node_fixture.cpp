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
#include "modules/pipe/module_kit.h"
#include "platform/testing/registry_capture.h"

namespace {

// What the node's procedure will answer of the host's questions these tests ask.
INT_PTR standInProc(JointWindow* joint, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    char* text = reinterpret_cast<char*>(lParam);
    const bool mitered = node_is_mitered(joint);
    const int c = static_cast<int>(wParam & 0xFFFF);
    const std::string pipe = std::to_string(node_pipe_of(mitered, c));
    switch (message) {
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, node_has_template(joint, c));
        break;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, node_pipe_of(mitered, c) < joint->getI("JointCount") ? 1 : 0);
        break;
    case WM_USER_GET_SHAPEPARAMS:
        kit_pipe_shape(reinterpret_cast<ShapeParams*>(lParam), joint, c, joint->getF(("OD_" + pipe).c_str()),
                       joint->getF(("Wall_" + pipe).c_str()));
        break;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, node_path_mode(mitered, c, static_cast<int>(wParam >> 16)));
        break;
    case WM_USER_GET_PARAM: {
        const char* name = reinterpret_cast<const char*>(wParam);
        if (std::strncmp(name, "ID_", 3) == 0) {
            const std::string i = name + 3;
            const double id = joint->getD(("OD_" + i).c_str()) - 2.0 * joint->getD(("Wall_" + i).c_str());
            copy_field(text, ANSWER_TEXT_SIZE, kit_number6(id).c_str());
        }
        break;
    }
    case WM_USER_GET_COMPONENTNAME:
        copy_field(text, JOINT_NAME_SIZE,
                   node_component_name(node_is_mitered(joint), joint->getI("JointCount"), static_cast<int>(wParam))
                       .c_str());
        break;
    case WM_USER_GET_KEYWORD:
        node_keyword_of(static_cast<int>(wParam), text);
        break;
    case WM_USER_GET_DISPLAYTEXT:
        node_display_of(static_cast<int>(wParam), text);
        break;
    default:
        break;
    }
    return 0;
}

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

void NodeTest::SetUp()
{
    tubrix_test::useMemoryRegistry();
    settings_init();
}

void NodeTest::TearDown()
{
    joint.reset();
    if (slot >= 0)
        moduleTable[slot] = nullptr;
    settings_release();
}

JointWindow* NodeTest::makeJoint(int variant)
{
    record.init(nullptr, "", node_info, variant, standInProc, node_getgui, node_getdlg, node_dopoint,
                node_do3dpoint, node_mappoint, node_genpath, node_mapto3d);
    if (slot < 0)
        for (int i = MODULE_TABLE_SIZE - 2; i >= 0 && slot < 0; --i)
            if (!moduleTable[i])
                slot = i;
    if (slot < 0)
        throw std::runtime_error("module table full");
    moduleTable[slot] = &record;
    joint = std::make_unique<JointWindow>();
    joint->moduleIndex = slot;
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
    HWND dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), parent,
                                             dialogProc, 0, bytes.size());
    if (!dialog)
        DestroyWindow(parent);
    return dialog;
}

void node_dialog_close(HWND dialog)
{
    node_dialog_destroyed(dialog);
    DestroyWindow(GetParent(dialog));
}
