// A dead end cap joint made through File > New Joint in the headless
// program, for the end cap module's tests.
#pragma once

#include "support/module_fixture.h"

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/pipe/endcap.h"

// The end cap's place in the New Joint menu order.
inline constexpr int ENDCAP_MODULE_INDEX = 6;

class EndcapTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        joint = newJoint(ENDCAP_MODULE_INDEX);
        ASSERT_NE(joint, nullptr);
    }

    // Changes a parameter as the dialog does (Param::set, not quiet).
    void set(const char* name, const char* value) { joint->paramS(name, value, 0); }
    // Validates a component and computes its lines as its template tab
    // pulls them; 0 when it is valid.
    int pull(int component, int set = PS_DISP) { return joint->pathsFor(component, set); }
    CutPath* cutLine(int component, int kind, int set = PS_DISP)
    {
        return joint->paths.cutLine(set, component, 0, kind);
    }
    CutPath* templateLine(int component, int kind, int set = PS_DISP)
    {
        return joint->paths.templatePath(set, component, 0, kind);
    }

    JointWindow* joint = nullptr;
};
