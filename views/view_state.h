// Zoom, explode, pan and rotation of one preview tab.
#pragma once

struct ViewState {
    float zoom = 0.0f;
    float explode = 0.0f;
    float pan[2] = {0.0f, 0.0f};    // template tabs
    float pan3d[3] = {0.0f, 0.0f, 0.0f};
    float angles[3] = {0.0f, 0.0f, 0.0f};  // 3D tab, degrees
};
