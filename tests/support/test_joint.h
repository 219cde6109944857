// A joint whose module answers the surface questions from a table: per
// component its surface type, its dimensions and the path kind of each end.
// The module unrolls 3D points through the component's own surface.
#pragma once

#include <functional>
#include <vector>

#include "app/host/joint_module.h"
#include "app/joint/joint_window.h"

struct ComponentAnswer {
    int type = 0;  // 0: the module names no surface type
    float radius1 = 0.0f;
    float radius2 = 0.0f;
    float length = 0.0f;
    float thickness = 0.0f;
    float axialOffset = 0.0f;
    int pathMode[2] = {7, 7};
};

class TestJoint {
public:
    // Registers the module in a free slot of the module table for the
    // joint's lifetime.
    explicit TestJoint(std::vector<ComponentAnswer> answers);
    ~TestJoint();
    TestJoint(const TestJoint&) = delete;
    TestJoint& operator=(const TestJoint&) = delete;

    JointWindow joint;
    std::vector<ComponentAnswer> components;
    int shapeRequests = 0;          // WM_USER_GET_SHAPEPARAMS answered
    HWND lastWindow = nullptr;      // the window the last call came with
    bool seamPointsAtPlus = false;  // the map puts every point on the +y side
    const ShapeParams* copyFrom = nullptr;  // answer by copying this shape...
    float copyScale = 1.0f;                 // ...scaled by this factor
    int printFlags = 0;                     // answer to WM_USER_GET_PRINTFLAGS
    // The module's own print drawing asked for (WM_USER_PRINTSELF,
    // WM_USER_DRAWPRINTEXTRAS, WM_USER_DRAWPRINTTEMPLATE), with wParam and lParam.
    struct PrintCall {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<PrintCall> printCalls;
    // With liftTo3D the module lays template points on the part through the
    // component's own surface, and keeps every 3D point it made in lifted.
    bool liftTo3D = false;
    std::vector<CutPoint> lifted;
    int drawPageCalls = 0;                  // WM_USER_DRAWPRINTPAGE received...
    WPARAM drawPageDc = 0;                  // ...with this context
    LPARAM drawPageLayout = 0;              // ...and this layout
    // Sees every message before the table answers it; tests answer further
    // messages (names, validation, declared views) here.
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> onMessage;

private:
    JointModule record;
    int slot = -1;
};

// A stand-in for the joint's module dialog; the test module never uses it
// as a window.
HWND test_dialog_handle();
