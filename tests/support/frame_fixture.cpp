// The started program and its test module behind FrameTest.
#include "frame_fixture.h"
#include "program_shutdown.h"

#include "shell/frame_window.h"
#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "shell/catalog/module_registry.h"
#include "app/joint/open_joints.h"
#include "shell/startup.h"
#include "app/common/text_utils.h"
#include "platform/testing/harness.h"
#include "platform/testing/registry_capture.h"
#include "platform/win.h"

#include <cstring>

namespace {

// The program is started with a small test module added to its module table, whose callbacks
// answer from a FrameModuleState and record what they were asked. The callbacks are plain
// functions without a state argument, so they reach the running test's state through this pointer.
// SetUp sets it before the program starts and TearDown clears it after shutdown, as a callback in
// between dereferences it unchecked. A test calls start first and then newJoint for each joint it
// needs.
FrameModuleState* active = nullptr;

// Unknown keys give an empty string, never null. The dlgname answer must match the name SetUp
// registers the dialog under.
const char* frame_module_info(int, const char* key)
{
    if (std::strcmp(key, "num") == 0)
        return "1";
    if (std::strcmp(key, "class") == 0)
        return "frametest";
    if (std::strcmp(key, "name") == 0)
        return "Frame Test";
    if (std::strcmp(key, "menu") == 0)
        return "&Frame Test";
    if (std::strcmp(key, "dlgname") == 0)
        return "IDD_FRAME_TEST";
    return "";
}

std::string nameOf(JointWindow* joint)
{
    return joint ? joint->getS("JointName") : "";
}

INT_PTR frame_module_proc(JointWindow* joint, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    FrameModuleState& s = *active;
    std::string text;
    // Only these two messages are read as carrying text, one in lParam and the other in wParam. It
    // is copied at once, so the record does not depend on the sender's buffer.
    if (message == WM_USER_JOINTCHANGED && lParam)
        text = reinterpret_cast<const char*>(lParam);
    if (message == WM_USER_JOINTCLOSING && wParam)
        text = reinterpret_cast<const char*>(wParam);
    // Recorded before the switch, so messages the module does not answer can be counted too.
    s.seen.push_back({message, nameOf(joint), text, wParam});
    switch (message) {
    case WM_USER_GET_COMPONENTNAME:
        // An index past the end leaves the caller's buffer as it was.
        if (wParam < s.components.size())
            copy_field(reinterpret_cast<char*>(lParam), COMPONENT_NAME_SIZE, s.components[wParam].c_str());
        break;
    case WM_USER_GET_COMPONENTTYPE:
        *reinterpret_cast<int*>(lParam) = s.componentType;
        break;
    case WM_USER_HASTEMPLATE:
        *reinterpret_cast<int*>(lParam) = s.noTemplate.count(static_cast<int>(wParam)) ? 0 : 1;
        break;
    case WM_USER_GET_VIEWTABS:
        *reinterpret_cast<int*>(lParam) = s.viewTabs;
        break;
    case WM_USER_GET_SCROLLMODE:
        copy_field(reinterpret_cast<char*>(lParam), ANSWER_TEXT_SIZE, s.scrollMode.c_str());
        break;
    case WM_USER_CANEXPLODE:
        *reinterpret_cast<int*>(lParam) = s.canExplode;
        break;
    case WM_USER_VALIDATE:
        *reinterpret_cast<int*>(lParam) = s.validateCode;
        break;
    case WM_USER_GET_BITMAPID:
        if (wParam == BITMAPID_PROMPT)
            *reinterpret_cast<int*>(lParam) = s.promptBitmap;
        break;
    case WM_USER_BUILD3D:
        // The hook runs before any point is made and before the build is counted, so during the
        // first build it still sees builds3D at its starting value.
        if (s.onBuild3D)
            s.onBuild3D();
        for (int i = 0; i < s.build3DPoints; ++i) {
            CutPoint p;
            joint->do3DPoint(&p, 0, 1.0f, 0.0f, 0.0f);
        }
        s.builds3D++;
        break;
    case WM_USER_USESJOINT: {
        // Here wParam is the address of the answer and lParam the name asked about. Only a 1 is
        // ever written; without a match the caller's value stands.
        auto it = s.uses.find(nameOf(joint));
        if (it != s.uses.end() && it->second.count(reinterpret_cast<const char*>(lParam)))
            *reinterpret_cast<int*>(wParam) = 1;
        break;
    }
    default:
        break;
    }
    return 0;
}

// Ids 1000 and 1001 are the two edits of frameTestDialog; the entries with -1 have no control
// there.
int frame_module_getgui(ParamMap* params, const char*)
{
    params->add(new Param("JointName", 1000, "Joint", PV_TEXT, CK_TEXT, 0));
    params->add(new Param("MainOD", 1001, "6.625", PV_REAL, CK_EDIT, PF_LENGTH));
    params->add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, PF_HIDDEN));
    params->add(new Param("V_SCROLL_POS", -1, "0", PV_INT, CK_NONE, PF_HIDDEN));
    return 0;
}

int frame_module_genpath(JointWindow* joint, int what, int, int, int)
{
    FrameModuleState& s = *active;
    // The call and its kind are noted before the hook runs, so the hook already sees the current
    // call.
    s.genPathCalls++;
    s.genPathWhat.push_back(what);
    if (s.onGenPath)
        s.onGenPath();
    for (int i = 0; i < s.genPathPoints; ++i) {
        CutPoint p;
        joint->doPoint(&p, 1.0f, 1.0f, 0.0f, 0, 0, 0);
    }
    return 0;
}

const tubrix_platform::DialogResource frameTestDialog{
    nullptr, WS_CHILD | DS_SETFONT, 0, 0, 120, 200, "MS Sans Serif", 8,
    {{"EDIT", "", 1000, WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 100, 12},
     {"EDIT", "", 1001, WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 20, 100, 12}},
    0};

}  // namespace

// An empty joint name matches messages from any joint.
int FrameModuleState::count(UINT message, const std::string& joint) const
{
    int n = 0;
    for (const Seen& s : seen)
        if (s.message == message && (joint.empty() || s.joint == joint))
            ++n;
    return n;
}

void FrameTest::SetUp()
{
    tubrix_test::useMemoryRegistry();
    active = &module;
    tubrix_platform::registerDialogResource(nullptr, "IDD_FRAME_TEST", frameTestDialog);
}

bool FrameTest::start(const char* cmdLine)
{
    // The outcome is kept because TearDown hands it to program_shutdown even when the start
    // failed.
    started = program_start(nullptr, cmdLine, SW_SHOW) != 0;
    if (!started)
        return false;
    auto* record = new JointModule;
    record->init(nullptr, nullptr, frame_module_info, 0, frame_module_proc, frame_module_getgui, nullptr, nullptr,
                 nullptr, nullptr, frame_module_genpath, nullptr);
    // The index is taken before the count goes up: with 5 modules present this one gets index 5,
    // and newJoint sends command 2105.
    moduleIndex = moduleCount;
    moduleTable[moduleCount++] = record;
    tubrix_test::setPumpFilter([](MSG& msg) { return message_filter(msg); });
    tubrix_test::pump();
    return true;
}

JointWindow* FrameTest::newJoint(const char* name)
{
    const size_t before = joints.size();
    frame_command(frameWindow, 2100 + moduleIndex);
    // Anything but exactly one more joint gives null, which the test has to check.
    if (joints.size() != before + 1)
        return nullptr;
    JointWindow* joint = joints.back();
    joint->setName(name, 1);
    joint->clearModified();
    // Let the first recompute of the new joint run out.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    // Drops the messages of the joint's creation, so that count sees only what the test causes.
    // The genPathCalls and builds3D counters are not reset here.
    module.seen.clear();
    return joint;
}

void FrameTest::TearDown()
{
    // Shutdown comes first because closing joints can still send messages to the module, which
    // needs active.
    program_shutdown(started);
    active = nullptr;
}
