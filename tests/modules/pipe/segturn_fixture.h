// Segmented turn and segmented helix joints made through File > New Joint in
// the headless program, for the module's tests, and the closed forms of the
// turn's polygon its tests check against (double precision).
#pragma once

#include "support/module_fixture.h"

#include <algorithm>
#include <cmath>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/cut_point.h"
#include "geometry/path_set.h"
#include "modules/pipe/segturn.h"

// The two classes' places in the New Joint menu order.
inline constexpr int HELIX_MODULE_INDEX = 16;
inline constexpr int SEGTURN_MODULE_INDEX = 17;

class SegturnTest : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        turn = newJoint(SEGTURN_MODULE_INDEX);
        ASSERT_NE(turn, nullptr);
        helix = newJoint(HELIX_MODULE_INDEX);
        ASSERT_NE(helix, nullptr);
    }

    // Changes a parameter as the dialog does (Param::set, not quiet).
    static void set(JointWindow* joint, const char* name, const char* value) { joint->paramS(name, value, 0); }
    // Validates the segment and computes its lines as its template tab pulls
    // them; 0 when it is valid.
    static int pull(JointWindow* joint, int set = PS_DISP) { return joint->pathsFor(SEGTURN_SEGMENT, set); }
    static CutPath* cutLine(JointWindow* joint, int end, int kind, int set = PS_DISP)
    {
        return joint->paths.cutLine(set, SEGTURN_SEGMENT, end, kind);
    }
    static CutPath* templateLine(JointWindow* joint, int end, int kind, int set = PS_DISP)
    {
        return joint->paths.templatePath(set, SEGTURN_SEGMENT, end, kind);
    }

    JointWindow* turn = nullptr;
    JointWindow* helix = nullptr;
};

// The helix's centre-line polygon in joint space (the helix axis on y):
// corner k at angle alpha / 2 + (k - 1) alpha, height h / 2 + (k - 1) h.
struct HelixPolygon {
    double R, alpha, h;
    double rc() const { return R / std::cos(alpha / 2); }
    CutPoint corner(int k) const
    {
        const double psi = alpha / 2 + (k - 1) * alpha;
        CutPoint p;
        p.x = static_cast<float>(rc() * std::cos(psi));
        p.y = static_cast<float>(h / 2 + (k - 1) * h);
        p.z = static_cast<float>(-rc() * std::sin(psi));
        return p;
    }
    double planeLength() const { return 2 * R * std::tan(alpha / 2); }
    double length() const { return std::hypot(planeLength(), h); }
    double beta() const { return std::atan2(h, planeLength()); }
    // The angle between the directions of two consecutive segments.
    double delta() const
    {
        const CutPoint a = corner(0), b = corner(1), c = corner(2);
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - b.x, vy = c.y - b.y, vz = c.z - b.z;
        const double cosine = (ux * vx + uy * vy + uz * vz) /
                              (std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz));
        return std::acos(std::clamp(cosine, -1.0, 1.0));
    }
    // A point of the segment's own frame taken back into joint space: shifted
    // by (R, 0, -L/2), then turned about x by +beta.
    void toJoint(const CutPoint& p, double out[3]) const
    {
        const double x = p.x + R, y = p.y, z = p.z - length() / 2;
        const double b = beta();
        out[0] = x;
        out[1] = y * std::cos(b) - z * std::sin(b);
        out[2] = y * std::sin(b) + z * std::cos(b);
    }
    // Distance of q from the line through corners j and k.
    double fromAxis(const double q[3], int j, int k) const
    {
        const CutPoint a = corner(j), b = corner(k);
        double d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double w[3] = {q[0] - a.x, q[1] - a.y, q[2] - a.z};
        double along = 0, all = 0;
        for (int i = 0; i < 3; ++i) {
            along += w[i] * d[i] / n;
            all += w[i] * w[i];
        }
        return std::sqrt(std::max(0.0, all - along * along));
    }
};
