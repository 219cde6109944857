// A joint holding one pipe surface as component 0, and template lines on it.
#pragma once

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/pipe_params.h"
#include "support/geometry/line_joint.h"

class PipeJoint {
public:
    explicit PipeJoint(float radius) : line(pipes(1, radius)), pipe(static_cast<PipeParams*>(joint.shape(0))) {}

    // An end cut by the plane z = slope * y, unrolled: n steps of the angle
    // starting at startAngle, one full turn, the first point repeated last.
    // Angles are kept in (-pi, pi], so a line not starting at the seam
    // jumps across it on the way.
    void endCut(CutPath* path, float slope, int n, float startAngle) const
    {
        path->clear();
        path->joint = &joint;
        path->component = 0;
        path->kind = PM_ENDCUT;
        path->circumference = GEOM_TWO_PI * pipe->radius1;
        for (int k = 0; k <= n; ++k) {
            float a = startAngle + GEOM_TWO_PI * static_cast<float>(k % n) / static_cast<float>(n);
            if (a > GEOM_PI)
                a -= GEOM_TWO_PI;
            CutPoint p, flat;
            pipe->makePoint(&p, pipe->radius1, 0.0f, a);
            p.z = slope * p.y;
            pipe->toFlat(&p, &flat);
            flat.tag = k;
            path->push(&flat);
        }
    }

    LineJoint line;
    LineFace& joint = line.joint;
    PipeParams* pipe = nullptr;  // owned by the joint
};

inline void push_flat(CutPath* path, float x, float y, float angle, float param = 0.0f, int tag = 0)
{
    path->pushXYZ(x, y, 0.0f, param, 0.0f, angle, tag);
}
