// One open joint: its module, parameters, windows, components and cached
// 3D scene. Every host call to the module passes the module dialog; the
// module reaches the joint back through the operations here.
//
// An ordinary joint has an MDI child ("kxChildWindow") holding the module
// dialog, tabs and graphics window; a phantom joint (hosted by another
// joint's module) has a hidden "kxClientWindowPhantom" window and a hidden
// "IDD_DLG_PHANTOM" dialog and nothing else.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "app/joint/message_list.h"
#include "app/params/param_map.h"
#include "geometry/cut_path.h"
#include "geometry/joint_face.h"
#include "geometry/path_set.h"
#include "geometry/cut_point.h"
#include "model3d/scene_model.h"
#include "platform/win.h"
#include "app/joint/view_state.h"

class ShapeParams;
class D3DWindow;

inline constexpr int JOINT_NAME_SIZE = 60;
inline constexpr int JOINT_PATH_SIZE = 260;
inline constexpr int JOINT_STATUS_SIZE = 200;
inline constexpr int JOINT_VIEW_COUNT = 71;  // 3D tab, prompt tab, then one per template

// currentView results other than a template index.
inline constexpr int VIEW_PROMPT = -1;
inline constexpr int VIEW_3D = -2;
inline constexpr int VIEW_NONE = -3;

// The geometry and the 3D model reach the joint through its JointFace.
class JointWindow : public JointFace {
public:
    // A bare joint of no window, for tests.
    JointWindow() = default;
    // A joint of the module: declares its parameters and makes its windows
    // (phantom windows when hostJoint is given). A window that cannot be made
    // is reported and left null.
    JointWindow(int moduleIndex, JointWindow* hostJoint);
    ~JointWindow();
    JointWindow(const JointWindow&) = delete;
    JointWindow& operator=(const JointWindow&) = delete;

    // Components.
    // The 60-byte name slot of component i, asked of the module again.
    char* componentName(int i);
    // The first component of that name; -1 for an empty name or none.
    int findComponent(const char* name);
    int componentType(int i) override;
    int pathMode(int component, int end) override;
    // The surface of component i, made on first use; null when the module
    // gives the component no surface type.
    ShapeParams* shape(int i) override;
    // Stores a surface for component i; the joint owns it from then on. A
    // surface stored there before is not deleted.
    void setShape(int i, ShapeParams* s);

    // Module and dialog.
    const char* moduleClass() const override;
    const char* moduleName() const;
    // The module dialog of re-creation number n (1 the first), shown in the
    // child window; null when it cannot be made.
    HWND createChildDlg(int moduleIndex, int n);
    int hasVScroll();
    int hasHScroll();
    // The tab in front: VIEW_PROMPT, VIEW_3D, a template index, or VIEW_NONE.
    int currentView();
    // The module's prompt picture (large or small); the caller owns it.
    HBITMAP bitmap(int large);

    // Dispatch to the module's entry points; 0 when its library cannot be loaded.
    int proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    int doPoint(CutPoint* out, float radius1, float radius2, float angle, int component, int end,
                unsigned flags) override;
    int do3DPoint(CutPoint* out, int component, float radius, float axial, float angle) override;
    int mapPoint(const CutPoint* p3d, CutPoint* flat, int component) override;
    int mapTo3D(CutPoint* p3d, const CutPoint* flat, int component, float flatRadius, float radius,
                unsigned flags) override;
    // WM_USER_GET_SHAPEPARAMS to the module dialog.
    void fillShape(int component, ShapeParams* out) override;
    bool hasDialog() const override;

    // The 3D scene.
    void addQuad(int mesh, const CutPoint* p0, const CutPoint* p1, const CutPoint* p2, const CutPoint* p3,
                 int colour, int winding, const float* offset);
    void addTriangle(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, int colour, int winding,
                     const float* offset);
    void addSegment(int mesh, const CutPoint* a, const CutPoint* b, int colour, const float* offset);
    void clearMesh(int mesh);
    void clearParts();

    // Graphics-window pixels and template coordinates. screenToWorld gives 0
    // for a pixel outside the template's rectangle.
    int screenToWorld(float out[2], int px, int py) const;
    int worldToScreen(const float in[2], int* px, int* py) const;

    // Names the joint (null: keeps the name and sets the title again):
    // trimmed, "unnamed" when blank, and made unique among the open joints.
    int setName(const char* name, int quiet);
    // "name (Module) " [" * "] then "unsaved" or the file name.
    void setTitle();
    // The joint's block of a joint file, each line ending in a line feed.
    std::string toXml() const;

    // Parameters.
    const char* paramS(const char* name, const char* text, int flags);
    int paramI(const char* name, int value, int flags);
    float paramF(const char* name, float value, int flags);
    const char* getS(const char* name) override;
    int getI(const char* name);
    float getF(const char* name);
    double getD(const char* name);
    Param* param(const char* name) const;
    Param* paramById(int controlId) const;
    float odOf(int component) override;
    float wallOf(int component) override;
    void bindParams(HWND dialog);
    int isModified() const;
    void clearModified();
    int isDirty() const;
    void clearDirty();

    struct ComponentName {
        char text[JOINT_NAME_SIZE];
    };
    std::vector<ComponentName> componentNames;
    char paramScratch[260] = {};
    JointWindow* hostJoint = nullptr;
    ParamMap paramMap;
    // The module's parameters read into one value of its own, with the
    // parameter revision they were read at (the module kit's kit_record).
    std::any moduleRecord;
    SceneModel scene;
    std::vector<ShapeParams*> shapes;  // owned, one per component

    HWND hwndChild = nullptr;
    HWND hwndDialog = nullptr;  // the module dialog, handed to every Proc call
    HWND hwndTabs = nullptr;
    HWND hwndGraphics = nullptr;
    HWND hwndZoom = nullptr, hwndZoomIn = nullptr, hwndZoomOut = nullptr;
    HWND hwndExplode = nullptr, hwndExplodeAsm = nullptr, hwndExplodeExp = nullptr;
    HWND hwndShift = nullptr;
    HWND hwndScroll = nullptr;

    // Rectangles: x left, y top, z right, param bottom.
    CutPoint viewWorld;  // drawn template area, template units
    CutPoint viewPixel;  // the same area in graphics-window pixels
    CutPoint viewClip;   // pixel rectangle of the template itself
    ViewState views[JOINT_VIEW_COUNT];

    int moduleIndex = -1;  // the joint's record in the module table; -1 none
    char filePath[JOINT_PATH_SIZE] = {};
    char statusText[JOINT_STATUS_SIZE] = {};
    MDICREATESTRUCTA mdiCreate{};
    // Five paths per path set for the module's own use (empty, kind PM_NONE,
    // reversed); the path state clears them with the set's 3D cut lines.
    CutPath workPaths[2][5];
    std::vector<int> validity[2][7];  // path-state flags by path set, kind and component
    D3DWindow* view3d = nullptr;      // owned
    // The user stopped the 3D tab's build with Esc: the tab shows a notice
    // and builds nothing until the joint changes or a tab is chosen.
    bool buildStopped = false;

    // The joint's lines and validation messages, as the geometry reaches them.
    PathSet paths{this};
    MessageList messages;

    // Path state and validation messages: cached products are flagged
    // valid per path set, kind and component, dropped on change (also in the
    // joints that refer to this one) and pulled again on demand.
    void setvalid(int set, int kind, int index, int value);
    void markvalid(int set, int kind, int index);
    int isvalid(int set, int kind, int index);
    void invalidate(int set, int kind, int first, int noPropagate = 0);
    int validate(int component);
    int genPath(int what, int component, int set, int count);
    int pathsFor(int component, int set);
    int build3D(int force, int wParam);
    // The 3D tab's build: the display set's lines, the render lines and the
    // model, as far as they are missing, under a watch the user may stop with
    // Esc. False when stopped: what the build had begun is dropped and
    // buildStopped is set.
    bool buildFor3D();
    void addMessage(int code, const char* text) override;
    void showStatus(int component);
    // The messages as the geometry reads them: the list's error of a
    // component end (find), and a result code's error of the component.
    int errorListed(int component, int end) const override;
    int errorInResult(unsigned code, int component) const override;
    SceneModel* sceneModel() override;
    // The program settings map, read for the 3D builders.
    const char* setting(const char* key) const override;
    int settingInt(const char* key) const override;
    int resolution() const override;
    PathSet* pathStore() override;
    int hasMessage(int component, const char* text) const override;

private:
    char numberScratch[260] = {};  // answers of numeric reads of computed values
    // The text of a parameter, or the module's answer for a computed value.
    const char* numberText(const char* name);
    Param* createNumbered(const char* name, const char* text);
    void createPhantomWindows();
    void createChildWindows();
};

// Finishes a new or loaded ordinary joint once it is in the open-joint list:
// shapes, tabs, module start, activation, usage counter, first recompute.
void joint_start(JointWindow* joint);

// A length scaled by pipe diameter (no caller).
float diameter_scaled_length(float length, float diameter, const char* units);
