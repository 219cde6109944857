// Joints of the cone branch module for its tests: the program started
// headless, the module's three classes appended to the module table, and
// each joint made hidden under a host joint and listed as a hosting module
// lists its joints, so that it has the host's module dialog procedure (its
// messages reach the module) without a dialog of its own. Closed forms of the cone surfaces the tests check against.
#pragma once

#include "support/module_fixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "geometry/cut_point.h"
#include "modules/cone/conebranch.h"

inline constexpr int MITER_MODULE_INDEX = 11;

class ConeTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        for (int variant = 0; variant < 3; ++variant)
            index[variant] = addModule(BuiltinModuleRow{conebranch_info, variant, conebranch_proc,
                                                        conebranch_getgui, conebranch_getdlg, conebranch_dopoint,
                                                        conebranch_do3dpoint, conebranch_mappoint,
                                                        conebranch_genpath, conebranch_mapto3d});
        host = newJoint(MITER_MODULE_INDEX);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override
    {
        for (const auto& j : made)
            std::erase(joints, j.get());
        made.clear();
        ModuleTest::TearDown();
    }
    // variant 0 "conebranch", 1 "conemiter", 2 "coneinterference".
    JointWindow* cone(int variant)
    {
        made.push_back(std::make_unique<JointWindow>(index[variant], host));
        // Listed as a hosting module lists its joints: changes then reach it.
        joints.push_back(made.back().get());
        return made.back().get();
    }
    static void set(JointWindow* j, const char* name, const char* value) { j->paramS(name, value, 0); }
    static void set(JointWindow* j, const char* name, double value)
    {
        j->paramS(name, std::to_string(value).c_str(), 0);
    }
    static int countOf(JointWindow* j, int code, const std::string& text)
    {
        int n = 0;
        for (const Message& m : j->messages.messages)
            n += m.code == code && m.text == text ? 1 : 0;
        return n;
    }

    int index[3] = {};
    JointWindow* host = nullptr;
    std::vector<std::unique_ptr<JointWindow>> made;
};

// One component's outside surface as entered: radius od/2 at axial -org,
// od2/2 at len - org, straight between.
struct ConeSurface {
    double od, od2, len, org;
    double radiusAt(double z) const { return od / 2 + (od2 - od) / 2 * (z + org) / len; }
    // Signed distance of (r, z) in the meridian plane from the outside
    // surface, positive inside the material (toward the axis).
    double depth(double r, double z) const
    {
        const double dz = len, dr = (od2 - od) / 2;
        const double n = std::hypot(dz, dr);
        return ((od / 2 - r) * dz + (z + org) * dr) / n;
    }
};

// A joint-space point in the branch's own frame (the placement undone).
inline CutPoint toBranchFrame(const CutPoint& p, double thetaDeg, double offset, double verticalOffset)
{
    const double t = thetaDeg * 3.14159265358979 / 180.0;
    const double y = p.y - verticalOffset, z = p.z;
    CutPoint q = p;
    q.x = static_cast<float>(p.x - offset);
    q.y = static_cast<float>(y * std::cos(t) - z * std::sin(t));
    q.z = static_cast<float>(y * std::sin(t) + z * std::cos(t));
    return q;
}
