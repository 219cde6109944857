// One placed part of a joint's 3D scene. Its placement operations come with
// the 3D model; the host only owns and deletes parts.
#pragma once

struct ScenePart {
    int mesh = -1;  // the scene's vertex list it is drawn from
    virtual ~ScenePart() = default;
};
