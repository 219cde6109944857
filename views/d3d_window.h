// A joint's 3D view: its device, window and meshes, made by the graphics
// window the first time it paints the joint's 3D tab.
#pragma once

#include <string>
#include <vector>

#include "geometry/cut_point.h"
#include "platform/wintypes.h"

class JointWindow;
class IDirect3D9;
class IDirect3DDevice9;
class D3DWindow;

// Makes a view's Direct3D object and device for its window, or leaves both
// null. Tests put a failing or counting factory in place of the default.
using D3DDeviceFactory = void (*)(D3DWindow& view, HWND window);
extern D3DDeviceFactory d3dDeviceFactory;
void d3dwindow_defaultdevice(D3DWindow& view, HWND window);

class D3DWindow {
public:
    // The marker for setBounds that asks for the default box (-9..9 on each axis).
    static const std::vector<CutPoint>* const DEFAULT_BOUNDS;

    D3DWindow() = default;
    // The view of the joint in a "kx3DWindow" child of parent, right of the
    // parent's trackbars; without a device the window is destroyed again.
    D3DWindow(JointWindow* owner, HWND parent);
    ~D3DWindow();
    D3DWindow(const D3DWindow&) = delete;
    D3DWindow& operator=(const D3DWindow&) = delete;

    // Makes the Direct3D object and the device for the window.
    void createDevice(HWND target);
    // Destroys the window and releases the device and the Direct3D object.
    void releaseDevice();

    // Null empties the box, DEFAULT_BOUNDS sets the default box, a point
    // list grows the box by its points.
    void setBounds(const std::vector<CutPoint>* points);
    // Drops the meshes held, then builds one per part of the joint's scene
    // when the joint is given and the device exists.
    void loadScene(JointWindow* joint);
    // Renders and saves as ".jpg", ".bmp" or ".png" (any case); negative when
    // nothing was saved.
    int saveImage(const char* path);

    IDirect3D9* d3d = nullptr;            // owned
    IDirect3DDevice9* device = nullptr;   // owned
    HWND window = nullptr;                // the 3D view window, owned
    JointWindow* joint = nullptr;
    int zoom = 500;
    int explode = 0;

    bool boundsEmpty = true;
    float boundsMin[3] = {0, 0, 0};
    float boundsMax[3] = {0, 0, 0};
};
