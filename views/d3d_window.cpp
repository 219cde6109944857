#include "views/d3d_window.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
const std::vector<CutPoint> defaultBoundsMarker;
}

const std::vector<CutPoint>* const D3DWindow::DEFAULT_BOUNDS = &defaultBoundsMarker;

D3DWindow::~D3DWindow() = default;

void D3DWindow::setBounds(const std::vector<CutPoint>* points)
{
    if (!points) {
        boundsEmpty = true;
        return;
    }
    if (points == DEFAULT_BOUNDS) {
        boundsEmpty = false;
        for (int i = 0; i < 3; ++i) {
            boundsMin[i] = -9.0f;
            boundsMax[i] = 9.0f;
        }
        return;
    }
    for (const CutPoint& p : *points) {
        const float v[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i) {
            boundsMin[i] = boundsEmpty ? v[i] : std::min(boundsMin[i], v[i]);
            boundsMax[i] = boundsEmpty ? v[i] : std::max(boundsMax[i], v[i]);
        }
        boundsEmpty = false;
    }
}

// No device exists until the 3D view lands: there is nothing to load.
void D3DWindow::loadScene(JointWindow*) {}

int D3DWindow::saveImage(const char*)
{
    return -1;  // no device, nothing rendered
}
