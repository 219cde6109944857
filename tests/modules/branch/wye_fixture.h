// Wye and cross joints made through File > New Joint in the headless
// program, and crotch-plate joints made through a test-only module record
// of the class "wyeplate" with the wye's entry points, for the wye module's
// tests.
#pragma once

#include "support/module_fixture.h"
#include "support/unregistered_modules.h"

#include <cmath>
#include <cstring>
#include <string>

#include "app/joint/joint_path_state.h"
#include "app/joint/message_list.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/branch/wye.h"

// The module's places in the New Joint menu order.
inline constexpr int CROSS_MODULE_INDEX = 5;
inline constexpr int WYE_MODULE_INDEX = 19;

class WyeTest : public ModuleTest {
protected:
    JointWindow* wye()
    {
        JointWindow* j = newJoint(WYE_MODULE_INDEX);
        EXPECT_NE(j, nullptr);
        return j;
    }
    JointWindow* cross()
    {
        JointWindow* j = newJoint(CROSS_MODULE_INDEX);
        EXPECT_NE(j, nullptr);
        return j;
    }
    JointWindow* plate()
    {
        if (plateIndex < 0)
            plateIndex = addModule(wyeplate_test_row());
        JointWindow* j = newJoint(plateIndex);
        EXPECT_NE(j, nullptr);
        return j;
    }
    // Changes a parameter as the dialog does: the joint drops what it had computed.
    static void set(JointWindow* j, const char* name, const char* value) { j->paramS(name, value, 0); }
    static void set(JointWindow* j, const char* name, double value)
    {
        j->paramS(name, std::to_string(value).c_str(), 0);
    }
    static CutPath* cutLine(JointWindow* j, int component, int kind, int set = PS_DISP)
    {
        return j->paths.cutLine(set, component, 0, kind);
    }
    static CutPath* templateLine(JointWindow* j, int component, int kind, int set = PS_DISP)
    {
        return j->paths.templatePath(set, component, 0, kind);
    }
    static bool hasMessage(JointWindow* j, const std::string& text)
    {
        for (const Message& m : j->messages.messages)
            if (m.code == ML_ERROR_ALL && m.text == text)
                return true;
        return false;
    }

    int plateIndex = -1;
};
