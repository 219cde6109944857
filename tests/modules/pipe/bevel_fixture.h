// Bevel and cone bevel joints made through File > New Joint in the headless
// program, for the bevel module's tests.
#pragma once

#include "support/module_fixture.h"

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "modules/pipe/bevel.h"

// The two classes' places in the New Joint menu order.
inline constexpr int BEVEL_MODULE_INDEX = 0;
inline constexpr int CONEBEVEL_MODULE_INDEX = 2;

class BevelTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        joint = newJoint(moduleIndex());
        ASSERT_NE(joint, nullptr);
    }
    virtual int moduleIndex() const { return BEVEL_MODULE_INDEX; }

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
    int validate(int request) { return bevel_validate(joint, request | 0x10000); }

    JointWindow* joint = nullptr;
};

class ConeBevelTest : public BevelTest {
protected:
    int moduleIndex() const override { return CONEBEVEL_MODULE_INDEX; }
};
