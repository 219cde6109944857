// Elbow branch joints of the three classes made through File > New Joint in
// the headless program, for the elbow branch module's tests.
#pragma once

#include "support/module_fixture.h"

#include <string>

#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/branch/elbowbranch.h"

// The classes' places in the New Joint menu order: end, side, inside.
inline constexpr int ELBOW_BRANCH_MODULE_INDEX = 7;

class ElbowBranchTest : public ModuleTest {
protected:
    JointWindow* elbow(ElbowVariant v)
    {
        JointWindow* j = newJoint(ELBOW_BRANCH_MODULE_INDEX + static_cast<int>(v));
        EXPECT_NE(j, nullptr);
        return j;
    }
    // Changes a parameter as the dialog does: the joint drops what it had computed.
    static void set(JointWindow* j, const char* name, const char* value) { j->paramS(name, value, 0); }
    static CutPath* cutLine(JointWindow* j, int kind) { return j->paths.cutLine(PS_DISP, 0, 0, kind); }
    static CutPath* templateLine(JointWindow* j, int kind) { return j->paths.templatePath(PS_DISP, 0, 0, kind); }
    static bool hasMessage(JointWindow* j, int code, const std::string& text)
    {
        for (const Message& m : j->messages.messages)
            if (m.code == code && m.text == text)
                return true;
        return false;
    }
};
