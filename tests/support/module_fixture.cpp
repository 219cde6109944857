/*
 * Runs the whole program inside a test, from start-up on an in-memory registry to shutdown. Joints
 * are made by sending the frame the New Joint command, whose number is a base plus the module's
 * table index, so a test's own module must be added before a joint of it is asked for. The
 * remaining helpers read or drive the joint's dialog through ordinary window messages.
 */
#include "support/module_fixture.h"

#include "support/program_shutdown.h"

#include "shell/frame_window.h"
#include "app/common/frame_windows.h"
#include "shell/catalog/module_registry.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "shell/startup.h"
#include "platform/testing/harness.h"
#include "platform/testing/registry_capture.h"
#include "platform/win.h"

namespace {

inline constexpr int NEW_JOINT_COMMAND = 2100;
inline constexpr int TEXT_SIZE = 261;

}  // namespace

void ModuleTest::SetUp()
{
    tubrix_test::useMemoryRegistry();
    // The memory registry has to be in place before this, since start-up may read settings. A
    // failed start leaves SetUp here, before the filter is set.
    ASSERT_NE(program_start(nullptr, "", SW_SHOW), 0);
    tubrix_test::setPumpFilter([](MSG& msg) { return message_filter(msg); });
    tubrix_test::pump();
}

void ModuleTest::TearDown()
{
    program_shutdown(true);
}

int ModuleTest::addModule(const BuiltinModuleRow& row)
{
    auto* record = new JointModule;
    record->init(nullptr, nullptr, row.info, row.variant, row.proc, row.getGui, row.getDlg, row.doPoint,
                 row.do3DPoint, row.mapPoint, row.genPath, row.mapTo3D);
    // Taken before the count grows: with 12 modules the new one gets index 12 and command 2112.
    const int index = moduleCount;
    moduleTable[moduleCount++] = record;
    return index;
}

JointWindow* ModuleTest::newJoint(int moduleIndex)
{
    const size_t before = joints.size();
    frame_command(frameWindow, NEW_JOINT_COMMAND + moduleIndex);
    // Exactly one more joint must exist, which guarantees that back() is the new one and not an
    // earlier joint.
    if (joints.size() != before + 1)
        return nullptr;
    tubrix_test::advance(1000);
    tubrix_test::pump();
    return joints.back();
}

HWND ModuleTest::control(JointWindow* joint, int id) const
{
    return GetDlgItem(joint->hwndDialog, id);
}

void ModuleTest::notify(JointWindow* joint, int id, int code)
{
    SendMessage(joint->hwndDialog, WM_COMMAND, MAKEWPARAM(id, code),
                reinterpret_cast<LPARAM>(control(joint, id)));
}

std::string ModuleTest::controlText(JointWindow* joint, int id) const
{
    char text[TEXT_SIZE] = {};
    GetDlgItemText(joint->hwndDialog, id, text, sizeof text);
    return text;
}

std::string ModuleTest::comboEntry(JointWindow* joint, int id, int i) const
{
    char text[TEXT_SIZE] = {};
    // CB_GETLBTEXT takes no buffer size, so entries must fit in TEXT_SIZE with their terminator.
    if (SendMessage(control(joint, id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text)) ==
        CB_ERR)
        return "";
    return text;
}

int ModuleTest::comboCount(JointWindow* joint, int id) const
{
    return static_cast<int>(SendMessage(control(joint, id), CB_GETCOUNT, 0, 0));
}

void ModuleTest::setSetting(const char* key, const char* text)
{
    // An unknown key is skipped without failing the test.
    if (Param* p = settings.get(key))
        p->set(text, PARAM_SET_QUIET);
}
