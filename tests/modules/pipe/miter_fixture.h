// A miter joint made through File > New Joint in the headless program, for
// the miter module's tests.
#pragma once

#include "support/module_fixture.h"

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"

// The miter's place in the New Joint menu order.
inline constexpr int MITER_MODULE_INDEX = 11;

class MiterTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        joint = newJoint(MITER_MODULE_INDEX);
        ASSERT_NE(joint, nullptr);
    }

    // Changes a parameter as the dialog does (Param::set, not quiet): the
    // joint drops what it had computed.
    void set(const char* name, const char* value) { joint->paramS(name, value, 0); }
    // Validates the pipe and computes its lines as a template tab pulls
    // them; 0 when the pipe is valid.
    int pull(int set = PS_DISP) { return joint->pathsFor(0, set); }
    CutPath* cutLine(int kind, int set = PS_DISP) { return joint->paths.cutLine(set, 0, 0, kind); }
    CutPath* templateLine(int kind, int set = PS_DISP) { return joint->paths.templatePath(set, 0, 0, kind); }

    JointWindow* joint = nullptr;
};
