// The cone miter's transition search: within a half turn of sweep angles,
// the angle where the generator of the secondary touches the primary, so
// that its two roots meet; the miter takes one root before it and the
// other after it. A coarse-to-fine grid of eleven samples, narrowed five
// times each round, around the centre given.
#include "modules/cone/conebranch.h"

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_point.h"
#include "geometry/geom_constants.h"

float conebranch_transition(JointWindow* joint, float centre, unsigned flags)
{
    const ConeBranchParams& p = conebranch_params(joint);
    const float Rm = p.mainOD * 0.5f, Rb = p.branchOD * 0.5f;
    float c = centre;
    float h = 0.5f * GEOM_PI;
    float best = 1e10f, bestAngle = 0.0f;
    float lo = -6.0f, hi = 6.0f;
    while (static_cast<double>(h) > 0.001 && hi >= lo) {
        for (int i = 0; i <= 10; ++i) {
            const float a = static_cast<float>((2.0 * i / 10.0) * h + (c - h));
            CutPoint A, B;
            conebranch_dopoint(joint, &A, Rm, Rb, a, 1, 0, flags | 0x110u);
            conebranch_dopoint(joint, &B, Rm, Rb, a, 1, 0, flags | 0x210u);
            if (A.param == CUTPOINT_NONE || std::isnan(A.x) || B.param == CUTPOINT_NONE || std::isnan(B.x)) {
                if (a > lo)
                    lo = a;
                if (a < hi)
                    hi = a;
                continue;
            }
            const float d = std::sqrt((A.x - B.x) * (A.x - B.x) + (A.y - B.y) * (A.y - B.y) +
                                      (A.z - B.z) * (A.z - B.z));
            if (d < best && std::fabs(d) > 0.0001f) {
                best = d;
                bestAngle = a;
            }
        }
        h /= 5.0f;
        c = bestAngle;
    }
    return lo >= hi ? (hi + lo) * 0.5f : c;
}
