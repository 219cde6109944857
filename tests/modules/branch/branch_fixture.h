// Branch and interference joints made through File > New Joint in the
// headless program, for the branch module's tests.
#pragma once

#include "support/module_fixture.h"

#include <cmath>
#include <string>

#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"

// The module's places in the New Joint menu order.
inline constexpr int BRANCH_MODULE_INDEX = 1;
inline constexpr int INTERFERENCE_MODULE_INDEX = 10;

class BranchTest : public ModuleTest {
protected:
    JointWindow* branch()
    {
        JointWindow* j = newJoint(BRANCH_MODULE_INDEX);
        EXPECT_NE(j, nullptr);
        return j;
    }
    JointWindow* interference()
    {
        JointWindow* j = newJoint(INTERFERENCE_MODULE_INDEX);
        EXPECT_NE(j, nullptr);
        return j;
    }
    // Changes a parameter as the dialog does: the joint drops what it had computed.
    static void set(JointWindow* j, const char* name, const char* value) { j->paramS(name, value, 0); }
    static void set(JointWindow* j, const char* name, double value)
    {
        j->paramS(name, std::to_string(value).c_str(), 0);
    }
    static CutPath* cutLine(JointWindow* j, int component, int end, int kind, int set = PS_DISP)
    {
        return j->paths.cutLine(set, component, end, kind);
    }
    static CutPath* templateLine(JointWindow* j, int component, int end, int kind, int set = PS_DISP)
    {
        return j->paths.templatePath(set, component, end, kind);
    }
    // Both components validated and generated as the template tabs pull them.
    static void pullBoth(JointWindow* j, int set = PS_DISP)
    {
        j->pathsFor(0, set);
        j->pathsFor(1, set);
    }
    static bool hasMessage(JointWindow* j, int code, const std::string& text)
    {
        for (const Message& m : j->messages.messages)
            if (m.code == code && m.text == text)
                return true;
        return false;
    }
};
