// The headless program with the cone reducer registered for the test only
// (no menu offers it): reducer joints are made through the New Joint command
// of that record, with their hidden children, and their lines pulled as a
// template tab pulls them.
#pragma once

#include "support/module_fixture.h"
#include "support/unregistered_modules.h"

#include <cmath>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "shell/frame_window.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/path_set.h"
#include "modules/cone/conereducer.h"
#include "platform/testing/harness.h"


class ConereducerTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        moduleIndex = addModule(conereducer_test_row());
        joint = newReducer();
        ASSERT_NE(joint, nullptr);
    }

    // A new reducer through its New Joint command, its first recompute run
    // out: the reducer is listed first, its two children after it.
    JointWindow* newReducer()
    {
        const size_t before = joints.size();
        constexpr int NEW_JOINT_COMMAND = 2100;  // File > New Joint of module 0
        frame_command(frameWindow, NEW_JOINT_COMMAND + moduleIndex);
        if (joints.size() <= before)
            return nullptr;
        tubrix_test::advance(1000);
        tubrix_test::pump();
        return joints[before];
    }

    // Changes a parameter as the dialog does: the joint drops its lines.
    void set(const char* name, const char* value) { joint->paramS(name, value, 0); }
    // Validates and computes the lines as a template tab pulls them; 0 when valid.
    int pull(int pathSet = PS_DISP) { return joint->pathsFor(0, pathSet); }
    // Pulls the lines and has the reducer declare the set, as printing does.
    int declare(int pathSet)
    {
        const int result = pull(pathSet);
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, pathSet);
        return result;
    }

    // The joints the reducer hosts, in list order.
    std::vector<JointWindow*> children() const
    {
        std::vector<JointWindow*> out;
        for (JointWindow* j : joints)
            if (j && j->hostJoint == joint)
                out.push_back(j);
        return out;
    }

    CutPath* cut(int component, int end, int kind, int pathSet = PS_DISP)
    {
        return joint->paths.cutLine(pathSet, component, end, kind);
    }
    CutPath* flat(int component, int end, int kind, int pathSet = PS_DISP)
    {
        return joint->paths.templatePath(pathSet, component, end, kind);
    }
    const CutPath& planes() { return joint->workPaths[1][1]; }

    int moduleIndex = -1;
    JointWindow* joint = nullptr;
};

// Signed distance of p from the plane through q with unit normal n.
inline double plane_offset(const CutPoint& p, const CutPoint& q, const CutPoint& n)
{
    return (double(p.x) - q.x) * n.x + (double(p.y) - q.y) * n.y + (double(p.z) - q.z) * n.z;
}
