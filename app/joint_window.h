// One open joint: the module it belongs to, its module dialog and the surface
// of each of its components. The module is reached only through the joint's
// record in the module table; every host call passes the module dialog.
#pragma once

#include <vector>

#include "platform/wintypes.h"

struct CutPoint;
class ShapeParams;

class JointWindow {
public:
    JointWindow() = default;
    ~JointWindow();
    JointWindow(const JointWindow&) = delete;
    JointWindow& operator=(const JointWindow&) = delete;

    // Components.
    int componentType(int i);
    int pathMode(int component, int end);
    // The surface of component i, made on first use; null when the module
    // gives the component no surface type.
    ShapeParams* shape(int i);
    // Stores a surface for component i; the joint owns it from then on. A
    // surface stored there before is not deleted.
    void setShape(int i, ShapeParams* s);

    // Dispatch to the module's entry points; 0 when its library cannot be loaded.
    int proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    int mapPoint(const CutPoint* p3d, CutPoint* flat, int component);

    std::vector<ShapeParams*> shapes;  // owned, one per component
    HWND hwndDialog = nullptr;         // the module dialog, handed to every Proc call
    int moduleIndex = -1;              // the joint's record in the module table; -1 none
};
