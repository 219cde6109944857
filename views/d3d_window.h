// A joint's 3D view: its device, window and meshes, made by the graphics
// window the first time it paints the joint's 3D tab, and the drawing of the
// joint's scene through them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "geometry/cut_point.h"
#include "platform/math3d.h"
#include "platform/wintypes.h"

class JointWindow;
class IDirect3D9;
class IDirect3DDevice9;
class IDirect3DVertexBuffer9;
class D3DWindow;

// Makes a view's Direct3D object and device for its window, or leaves both
// null. Tests put a failing or counting factory in place of the default,
// which is the view's own creation with its fallbacks.
using D3DDeviceFactory = void (*)(D3DWindow& view, HWND window);
extern D3DDeviceFactory d3dDeviceFactory;
void d3dwindow_defaultdevice(D3DWindow& view, HWND window);

// Frees the 3D views of the other joints whose 3D tab is not in front
// (phantoms and joints without a window keep theirs); keep is left alone.
void d3dwindow_freehidden(const D3DWindow* keep);

// Back-buffer divisor of the "Resolution" setting: 1 "Best Resolution",
// 3 "Fastest", 2 otherwise.
int d3dwindow_divisor(const char* resolution);

// One uploaded scene part: its vertices with their placement and animation.
struct D3DMesh {
    D3DMesh();
    ~D3DMesh();
    D3DMesh(const D3DMesh&) = delete;
    D3DMesh& operator=(const D3DMesh&) = delete;

    void release();  // lets go of the vertex buffer
    // Null empties the box; a point list grows it by the finite coordinates.
    void setBounds(const std::vector<CutPoint>* points);

    IDirect3DVertexBuffer9* vertexBuffer = nullptr;  // owned
    int partId = 0;          // the part's mesh index, asked about by the module messages
    int primitiveCount = 0;
    float unitScale = 0;     // part units to the joint's units
    float explodeVector[3] = {0, 0, 0};  // joint units
    float animFlags = 0;     // spin axis bits, framing bits
    float sourceFlags = 0;   // explode and spin from the module
    float spinFactor = 0;
    int tag = 0;
    D3DXMATRIX world;        // the part's ops, in order
    int primitiveType = 4;   // triangle list (4) or line list (2)
    CutPoint boundsMin, boundsMax;  // the raw vertices' box, part units
};

// The 28-byte vertex of the uploaded buffers (position, normal, colour).
struct D3DViewVertex {
    float x, y, z;
    float nx, ny, nz;
    DWORD colour;
};
inline constexpr DWORD D3DVIEW_FVF = 0x52;

// What a render works out from the box before drawing.
struct D3DViewCamera {
    float size = 0;       // the box's greatest extent (never 0)
    float distance = 0;   // eye to the box centre
    float nearPlane = 0;
    D3DXMATRIX centre;    // moves the box centre to the origin
    D3DXMATRIX projection;
    D3DXMATRIX view;
};
// The camera for a box (the default box when it is empty), zoom 0..1000 and
// an aspect ratio.
D3DViewCamera d3dview_camera(const CutPoint& boxMin, const CutPoint& boxMax, int zoom, float aspect);
// How far a part moves along its explode vector at explode 0..1000.
float d3dview_explodedistance(int explode);
// The orientation matrix of pitch, yaw and roll in degrees.
D3DXMATRIX d3dview_orientation(float rotX, float rotY, float rotZ);
// A spin drag of (dx, dy) pixels over a w x h window: rotX, rotY and rotZ
// (degrees) become the angles of the turned orientation.
void d3dview_spin(float& rotX, float& rotY, float& rotZ, int dx, int dy, int w, int h);
// A pan drag: the pan moves along the model directions on screen, held to -1..1.
void d3dview_pan(float pan[3], float rotX, float rotY, float rotZ, int dx, int dy, int w, int h);

class D3DWindow {
public:
    // The marker for setBounds that asks for the default box (-9..9 on each axis).
    static const std::vector<CutPoint>* const DEFAULT_BOUNDS;

    D3DWindow();
    // The view of the joint in a "kx3DWindow" child of parent, right of the
    // parent's trackbars; without a device the window is destroyed again.
    D3DWindow(JointWindow* owner, HWND parent);
    ~D3DWindow();
    D3DWindow(const D3DWindow&) = delete;
    D3DWindow& operator=(const D3DWindow&) = delete;

    // Makes the Direct3D object and the device for the window (through
    // d3dDeviceFactory).
    void createDevice(HWND target);
    // The creation itself: the back buffer a fraction of the display by
    // "Resolution", and when video memory runs short the other joints'
    // hidden views freed once, then smaller buffers down to a quarter.
    void makeDevice(HWND target);
    // Drops the meshes, destroys the window and releases the device and the
    // Direct3D object.
    void releaseDevice();
    void clearMeshes();

    // Null empties the box, DEFAULT_BOUNDS sets the default box, a point
    // list grows the box by its finite points.
    void setBounds(const std::vector<CutPoint>* points);
    // Drops the meshes held, then builds one per part of the joint's scene
    // when the joint is given and the device exists.
    void loadScene(JointWindow* owner);
    // Draws the scene; forImage leaves it in the back buffer unpresented.
    // 0 drawn, 1 no display mode, 2 no device, 5 the device was lost.
    int render(int forImage);
    // Renders and saves as ".jpg", ".bmp" or ".png" (any case); negative when
    // nothing was saved.
    int saveImage(const char* path);
    // Places the window over the graphics window's client area right of its
    // trackbars.
    void place(HWND parent);

    // Mesh m placed for this frame in the joint's units: scale, spin,
    // explode, then the part's ops. For the framing box the spin is left
    // out, and so is the explode of a part boxed at its unexploded place.
    D3DXMATRIX placement(const D3DMesh& m, bool forBox) const;

    IDirect3D9* d3d = nullptr;            // owned
    IDirect3DDevice9* device = nullptr;   // owned
    std::vector<std::unique_ptr<D3DMesh>> meshes;
    HWND window = nullptr;                // the 3D view window, owned
    JointWindow* joint = nullptr;
    int zoom = 500;
    int explode = 0;
    CutPoint boxMin, boxMax;

private:
    void frameBox();
    void drawNothingText();
    void setLights();
    float spinAmount(const D3DMesh& m) const;
    float explodeDistance(const D3DMesh& m, float spin) const;
};

// The 3D view's paint: lines and model computed when missing, then drawn.
void d3dwindow_paint(HWND window, JointWindow* joint);
// A lost device: the view goes (its window with it), the model is dropped
// and the module recomputes the joint, whose next paint makes a new view.
void d3dwindow_devicelost(JointWindow* joint);
// The view's mouse: spin, pan, zoom and explode drags.
void d3dwindow_mouse(HWND window, JointWindow* joint, UINT message, WPARAM wParam, LPARAM lParam);
