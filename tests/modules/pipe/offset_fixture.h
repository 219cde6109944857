// A rolling offset joint made through File > New Joint in the headless
// program, for the rolling offset module's tests, and the closed forms its
// tests check against.
#pragma once

#include "support/module_fixture.h"

#include <cmath>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/path_set.h"
#include "modules/pipe/offset.h"

// The rolling offset's place in the New Joint menu order.
inline constexpr int OFFSET_MODULE_INDEX = 15;

class OffsetTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        joint = newJoint(OFFSET_MODULE_INDEX);
        ASSERT_NE(joint, nullptr);
    }

    // Changes a parameter as the dialog does (Param::set, not quiet).
    void set(const char* name, const char* value) { joint->paramS(name, value, 0); }
    // Validates a component and computes its lines as its template tab
    // pulls them; 0 when it is valid.
    int pull(int component, int set = PS_DISP) { return joint->pathsFor(component, set); }
    CutPath* cutLine(int component, int end, int kind, int set = PS_DISP)
    {
        return joint->paths.cutLine(set, component, end, kind);
    }
    CutPath* templateLine(int component, int end, int kind, int set = PS_DISP)
    {
        return joint->paths.templatePath(set, component, end, kind);
    }

    JointWindow* joint = nullptr;
};

// The joint's travel T = (Roll, Set, Run) in double precision, and what
// follows from it.
struct OffsetShape {
    double run, set, roll;
    double d() const { return std::sqrt(set * set + roll * roll); }
    double length() const { return std::sqrt(run * run + set * set + roll * roll); }
    double beta() const { return std::atan2(d(), run); }
    // Distance of p from the line through base along the direction (dx, dy, dz).
    static double fromLine(const CutPoint& p, double bx, double by, double bz, double dx, double dy, double dz)
    {
        const double n = std::sqrt(dx * dx + dy * dy + dz * dz);
        dx /= n, dy /= n, dz /= n;
        const double px = p.x - bx, py = p.y - by, pz = p.z - bz;
        const double along = px * dx + py * dy + pz * dz;
        return std::sqrt(std::max(0.0, px * px + py * py + pz * pz - along * along));
    }
};
