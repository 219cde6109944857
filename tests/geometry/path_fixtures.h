// A joint holding one pipe surface as component 0, and template lines on it.
#pragma once

#include <cmath>

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/pipe_params.h"

class PipeJoint {
public:
    explicit PipeJoint(float radius)
    {
        pipe = new PipeParams(nullptr, 0);
        pipe->radius1 = radius;
        pipe->normalize();
        pipe->joint = &joint;
        joint.setShape(0, pipe);
    }

    // An end cut by the plane z = slope * y, unrolled: n steps of the angle
    // starting at startAngle, one full turn, the first point repeated last.
    // Angles are kept in (-pi, pi], so a line not starting at the seam
    // jumps across it on the way.
    void endCut(CutPath* path, float slope, int n, float startAngle) const
    {
        path->clear();
        path->joint = const_cast<JointWindow*>(&joint);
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

    JointWindow joint;
    PipeParams* pipe = nullptr;  // owned by the joint
};

inline void push_flat(CutPath* path, float x, float y, float angle, float param = 0.0f, int tag = 0)
{
    path->pushXYZ(x, y, 0.0f, param, 0.0f, angle, tag);
}
