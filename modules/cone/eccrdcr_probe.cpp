// Two measures of the eccentric reducer that its lines do not use: how far a
// point lies from an end's centre, and where a probe leaves a rounded square.
#include "modules/cone/eccrdcr.h"

#include <cmath>

#include "geometry/cut_point.h"
#include "geometry/geom_helpers.h"

float eccrdcr_enddistance(JointWindow* joint, const CutPoint* p, int end)
{
    double cx = 0.0, cy = 0.0, cz = 0.0;
    if (end != 0) {
        const EccrdcrParams& q = eccrdcr_params(joint);
        cx = q.roll;
        cy = q.set;
        cz = q.run;
    }
    const double dx = p->x - cx, dy = p->y - cy, dz = p->z - cz;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

float eccrdcr_probe(const CutPoint* p, const CutPoint* dir, float s)
{
    const float A[2] = {p->x, p->y};
    const float B[2] = {p->x + 3.0f * s * dir->x, p->y + 3.0f * s * dir->y};
    const float k = 0.8f * s;
    // The sides, each between the corner circles' centres.
    const float sides[4][4] = {{-s, -k, -s, k}, {s, -k, s, k}, {-k, s, k, s}, {-k, -s, k, -s}};
    float farthest = 0.0f;
    for (int i = 0; i < 4; ++i) {
        CutPoint P, Q, out;
        P.x = sides[i][0];
        P.y = sides[i][1];
        Q.x = sides[i][2];
        Q.y = sides[i][3];
        const float d = seg_cross_point(&out, A, B, &P, &Q);
        farthest = i == 0 ? d : max_f(farthest, d);
    }
    // The corners: the line's parameters on each circle, turned into
    // distances from p so that every value is of one measure.
    const float length = std::hypot(B[0] - A[0], B[1] - A[1]);
    const float centres[4][2] = {{-k, -k}, {k, -k}, {k, k}, {-k, k}};
    for (const auto& c : centres) {
        float t2 = 0.0f;
        const float t1 = seg_circle(&t2, A[0] - c[0], A[1] - c[1], B[0] - c[0], B[1] - c[1], s / 5.0f);
        // A circle the line misses gives no number: it drops out.
        for (float t : {t1, t2})
            if (!std::isnan(t))
                farthest = max_f(farthest, t * length);
    }
    return farthest;
}
