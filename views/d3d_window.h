// A joint's 3D view: its device, window and meshes, made by the graphics
// window the first time it paints the joint's 3D tab.
#pragma once

#include <string>
#include <vector>

#include "geometry/cut_point.h"
#include "platform/wintypes.h"

class JointWindow;

class D3DWindow {
public:
    // The marker for setBounds that asks for the default box (-9..9 on each axis).
    static const std::vector<CutPoint>* const DEFAULT_BOUNDS;

    D3DWindow() = default;
    ~D3DWindow();
    D3DWindow(const D3DWindow&) = delete;
    D3DWindow& operator=(const D3DWindow&) = delete;

    // Null empties the box, DEFAULT_BOUNDS sets the default box, a point
    // list grows the box by its points.
    void setBounds(const std::vector<CutPoint>* points);
    // Drops the meshes held, then builds one per part of the joint's scene
    // when the joint is given and the device exists.
    void loadScene(JointWindow* joint);
    // Renders and saves as ".jpg", ".bmp" or ".png" (any case); negative when
    // nothing was saved.
    int saveImage(const char* path);

    HWND window = nullptr;  // the view's "kx3DWindow" child of the graphics window
    bool boundsEmpty = true;
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};
};
