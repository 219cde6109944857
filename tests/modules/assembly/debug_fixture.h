// The headless program with the automation module registered for the test
// only (no menu offers it): automation joints are made through the New
// Joint command of that record, next to miter joints they drive.
#pragma once

#include "support/module_fixture.h"

#include <string>

#include "app/joint/joint_window.h"

// The miter's place in the New Joint menu order.
inline constexpr int DEBUG_TEST_MITER_INDEX = 11;

class DebugTest : public ModuleTest {
protected:
    void SetUp() override;

    JointWindow* newMiter() { return newJoint(DEBUG_TEST_MITER_INDEX); }
    JointWindow* newDebug() { return newJoint(debugIndex); }
    // A joint of a module like the miter whose class is "union".
    JointWindow* newUnionClassJoint();

    // Types a value into a dialog edit as the user does.
    void type(JointWindow* joint, int id, const std::string& text);
    // A click on a dialog button.
    void click(JointWindow* joint, int id) { notify(joint, id, BN_CLICKED); }
    // Chooses the base joint of that name from the automation joint's list.
    void chooseBase(JointWindow* debug, const std::string& name);
    // Part 0 of the status bar.
    std::string statusText() const;

    int debugIndex = -1;
    int unionIndex = -1;
};
