// The headless program with the eccentric reducer registered for the test
// only (no menu offers it): reducer joints are made through the New Joint
// command of that record, and their lines pulled as a template tab pulls them.
#pragma once

#include "support/module_fixture.h"
#include "support/unregistered_modules.h"

#include <cmath>

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/path_set.h"
#include "modules/cone/eccrdcr.h"


class EccrdcrTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        moduleIndex = addModule(eccrdcr_test_row());
        joint = newJoint(moduleIndex);
        ASSERT_NE(joint, nullptr);
    }

    // Changes a parameter as the dialog does: the joint drops its lines.
    void set(const char* name, const char* value) { joint->paramS(name, value, 0); }
    // Validates and computes the lines as a template tab pulls them; 0 when valid.
    int pull(int pathSet = PS_DISP) { return joint->pathsFor(0, pathSet); }

    // The module's own lines of the display set (or of pathSet).
    CutPath* rulingFirst(int pathSet = PS_DISP) { return joint->paths.cutLine(pathSet, 0, 2, 0); }
    CutPath* rulingSecond(int pathSet = PS_DISP) { return joint->paths.cutLine(pathSet, 0, 3, 0); }
    CutPath* normals(int pathSet = PS_DISP) { return joint->paths.cutLine(pathSet, 0, 4, 0); }
    CutPath* wall(int end, int kind, int pathSet = PS_DISP) { return joint->paths.cutLine(pathSet, 0, end, kind); }
    CutPath* outline(int pathSet = PS_DISP) { return joint->paths.templatePath(pathSet, 0, 0, 0); }
    CutPath* flatFirst() { return joint->paths.templatePath(PS_DISP, 0, 2, 0); }
    CutPath* flatSecond() { return joint->paths.templatePath(PS_DISP, 0, 3, 0); }

    int moduleIndex = -1;
    JointWindow* joint = nullptr;
};

inline double distance3(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}

inline double distance2(const CutPoint& a, const CutPoint& b)
{
    return std::hypot(double(a.x) - b.x, double(a.y) - b.y);
}
