/*
 * Builds and frees a joint's windows and answers questions about it by sending messages to its
 * module. The constructor loads the parameters first, then makes either hidden windows for a
 * hosted joint or a full MDI child, and finally marks all results out of date. Most queries share
 * one pattern: a local or member buffer is preset, its address goes to proc, and the buffer is
 * read back, so an unanswered question yields the preset. The last part converts between pixels
 * and world coordinates and scales lengths by diameter.
 */
#include "app/joint/joint_window.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_dialog_proc.h"
#include "app/joint/joint_path_state.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "geometry/shape_params.h"
#include "app/joint/joint_views.h"

#include <cstring>

namespace {

constexpr int SCROLL_RANGE = 1000;

// Null for an index outside the table; a slot within it may also hold null, so callers test the
// result.
JointModule* record_of(int moduleIndex)
{
    if (moduleIndex < 0 || moduleIndex >= MODULE_TABLE_SIZE)
        return nullptr;
    return moduleTable[moduleIndex];
}

void report_failure(const char* what)
{
    MessageBoxA(nullptr, what, "failed", MB_OK);
}

}  // namespace

JointWindow::JointWindow(int index, JointWindow* host) : hostJoint(host), moduleIndex(index)
{
    scene.init();
    scene.setJoint(this);
    if (JointModule* m = record_of(moduleIndex))
        m->getGui(&paramMap);  // the parameters stay unbound until bindParams
    // The parameters must be loaded by now, because both window paths read JointName to set the
    // title.
    if (hostJoint)
        createPhantomWindows();
    else
        createChildWindows();
    views[VIEW_RECORD_3D].set3DDefaults();
    views[VIEW_RECORD_3D].set3DOrientation();
    // A new joint has nothing computed yet, nor has any joint that uses it.
    invalidate(PS_DISP, CV_ALL, -1);
    invalidate(PS_PRINT, CV_ALL, -1);
}

void JointWindow::createPhantomWindows()
{
    hwndChild = CreateWindowExA(0, "kxClientWindowPhantom", "", WS_MINIMIZE, 0, 0, 0, 0, frameWindow, nullptr,
                                nullptr, nullptr);
    // Quiet, because the dialog that would receive the name change is made only further down. The
    // call still makes the name unique among the open joints.
    setName(getS("JointName"), 1);
    ShowWindow(hwndChild, SW_HIDE);
    if (!hwndChild)
        report_failure("kxClientWindowPhantom");
    hwndDialog = CreateDialogParamA(nullptr, "IDD_DLG_PHANTOM", frameWindow, jointdlg_proc, 0);
    if (hwndDialog) {
        SetParent(hwndDialog, hwndChild);
        ShowWindow(hwndDialog, SW_HIDE);
    } else {
        report_failure("createChildDlg");
    }
    bindParams(hwndDialog);
}

void JointWindow::createChildWindows()
{
    BOOL maximised = FALSE;
    HWND active = reinterpret_cast<HWND>(
        SendMessageA(clientWindow, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximised)));
    mdiCreate.szClass = "kxChildWindow";
    mdiCreate.szTitle = moduleName();
    mdiCreate.hOwner = nullptr;
    mdiCreate.x = mdiCreate.y = mdiCreate.cx = mdiCreate.cy = CW_USEDEFAULT;
    // The new child opens maximised when the active one is, or when there is no active child.
    mdiCreate.style = (maximised || !active) ? WS_MAXIMIZE : 0;
    // Carries the joint to the window procedure, which can read it from the create data while
    // WM_MDICREATE is still running.
    mdiCreate.lParam = reinterpret_cast<LPARAM>(this);
    hwndChild = reinterpret_cast<HWND>(SendMessageA(clientWindow, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdiCreate)));
    mdiCreate.szTitle = nullptr;  // pointed into the module record

    setName(getS("JointName"), 1);
    ShowWindow(hwndChild, SW_SHOW);

    hwndDialog = createChildDlg(moduleIndex, 1);
    if (!hwndDialog)
        report_failure("createChildDlg");
    bindParams(hwndDialog);

    int iconId = 0;
    proc(hwndDialog, WM_USER_GET_BITMAPID, BITMAPID_ICON, reinterpret_cast<LPARAM>(&iconId));
    // Only the low word is used as the resource id; if it is 0 the window gets no icon of its own.
    if (iconId & 0xFFFF) {
        void* icon = LoadImageA(nullptr, MAKEINTRESOURCE(static_cast<WORD>(iconId & 0xFFFF)), IMAGE_ICON, 16, 16, 0);
        if (icon)
            SendMessageA(hwndChild, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }

    if (hwndChild && hasVScroll()) {
        hwndScroll = CreateWindowExA(0, "scrollbar", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 0, 0, 16, 100, hwndChild,
                                     nullptr, nullptr, nullptr);
        SetScrollRange(hwndScroll, SB_CTL, 0, SCROLL_RANGE, FALSE);
        SetScrollPos(hwndScroll, SB_CTL, 0, FALSE);
    }

    // Graphics are made only when there is a tab control; without connected views the joint has
    // neither.
    hwndTabs = jointViews.updateTabs ? jointViews.updateTabs(this, hwndChild) : nullptr;
    if (hwndTabs && jointViews.createGraphics)
        jointViews.createGraphics(this, hwndChild);
}

// The joint owns its shape records and its 3D view. The view is freed only through the jointViews
// call.
JointWindow::~JointWindow()
{
    for (ShapeParams* s : shapes)
        delete s;
    shapes.clear();
    if (view3d && jointViews.destroy3D)
        jointViews.destroy3D(view3d);
    view3d = nullptr;
}

// The module writes into a slot kept per component. The pointer holds until the same component is
// asked again or a higher index enlarges the list, so copy a name that must last. A negative index
// reads component 0.
char* JointWindow::componentName(int i)
{
    if (i < 0)
        i = 0;
    const size_t slot = static_cast<size_t>(i);
    if (slot >= componentNames.size())
        componentNames.resize(slot + 1, ComponentName{});
    char* text = componentNames[slot].text;
    text[0] = '\0';
    proc(hwndDialog, WM_USER_GET_COMPONENTNAME, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    text[JOINT_NAME_SIZE - 1] = '\0';
    return text;
}

// Compares exactly, case included, and ends at an empty name or one starting with '-'. The answer
// is -1 if nothing matches.
int JointWindow::findComponent(const char* name)
{
    if (!name || !*name)
        return -1;
    for (int i = 0;; ++i) {
        const char* candidate = componentName(i);
        if (!*candidate || *candidate == '-')
            return -1;
        if (std::strcmp(candidate, name) == 0)
            return i;
    }
}

int JointWindow::componentType(int i)
{
    int type = 0;
    proc(hwndDialog, WM_USER_GET_COMPONENTTYPE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&type));
    return type;
}

// Packs both numbers into one argument, the component in the low 16 bits and the end above them:
// component 3, end 1 is sent as 3 + 65536 = 65539.
int JointWindow::pathMode(int component, int end)
{
    int mode = PM_NONE;
    const WPARAM which = (static_cast<WPARAM>(component) & 0xFFFF) + (static_cast<WPARAM>(end) << 16);
    proc(hwndDialog, WM_USER_GET_PATHMODE, which, reinterpret_cast<LPARAM>(&mode));
    return mode;
}

// Makes missing records on demand. With two slots present, asking for 4 creates 2, 3 and 4, each
// with the type the module gives for its own index.
ShapeParams* JointWindow::shape(int i)
{
    if (i < 0)
        return nullptr;
    const size_t slot = static_cast<size_t>(i);
    if (slot >= shapes.size()) {
        // Every slot made here, so that asking for a later component first
        // leaves no earlier one without its surface.
        size_t from = shapes.size();
        shapes.resize(slot + 1, nullptr);
        for (; from <= slot; ++from)
            shapes[from] = create_shapeparams(componentType(static_cast<int>(from)), this, static_cast<int>(from));
    }
    return shapes[slot];
}

// Replaces the pointer without freeing the old one; the caller deletes that first. The destructor
// later deletes whatever is stored.
void JointWindow::setShape(int i, ShapeParams* s)
{
    if (i < 0)
        return;
    const size_t slot = static_cast<size_t>(i);
    if (slot >= shapes.size())
        shapes.resize(slot + 1, nullptr);
    shapes[slot] = s;
}

// The module record decides whether the dialog comes from a template in memory or from a named
// resource. Both are created under the frame window and then moved into the joint's child window.
// Null means no record, no usable source or a failed creation.
HWND JointWindow::createChildDlg(int index, int n)
{
    JointModule* m = record_of(index);
    if (!m)
        return nullptr;
    ModuleDialogSource source = m->dialogSource(n);
    HWND dialog = nullptr;
    if (source.kind == ModuleDialogSource::TEMPLATE)
        dialog = CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(source.bytes.get()),
                                            frameWindow, jointdlg_proc, 0, static_cast<std::size_t>(source.size));
    else if (source.kind == ModuleDialogSource::RESOURCE && !source.resourceName.empty())
        dialog = CreateDialogParamA(nullptr, source.resourceName.c_str(), frameWindow, jointdlg_proc, 0);
    if (dialog) {
        SetParent(dialog, hwndChild);
        ShowWindow(dialog, SW_SHOWNORMAL);
    }
    return dialog;
}

namespace {
// The first letter of the answer counts: 'v' vertical, 'h' horizontal, 'b' both. The zeroed buffer
// makes no answer mean no scroll bar.
char scroll_mode(JointWindow* joint)
{
    char mode[ANSWER_TEXT_SIZE] = {};
    joint->proc(joint->hwndDialog, WM_USER_GET_SCROLLMODE, 0, reinterpret_cast<LPARAM>(mode));
    return mode[0];
}
}  // namespace

int JointWindow::hasVScroll()
{
    const char c = scroll_mode(this);
    return c == 'v' || c == 'b' ? 1 : 0;
}

int JointWindow::hasHScroll()
{
    const char c = scroll_mode(this);
    return c == 'h' || c == 'b' ? 1 : 0;
}

// Turns the focused tab into a view number, though the prompt and 3D tabs may be absent. d is the
// position counted as if a prompt tab were there. With prompt, three templates and 3D, count is 5
// and last is 4: tab 0 is the prompt, tab 2 is template 1, tab 4 is 3D. Without the prompt, last
// is still 4, tab 0 gives template 0 and tab 3 gives 3D.
int JointWindow::currentView()
{
    if (!hwndTabs)
        return VIEW_NONE;
    const int cur = static_cast<int>(SendMessageA(hwndTabs, TCM_GETCURFOCUS, 0, 0));
    const int count = static_cast<int>(SendMessageA(hwndTabs, TCM_GETITEMCOUNT, 0, 0));
    int bits = 0;
    proc(hwndDialog, WM_USER_GET_VIEWTABS, 0, reinterpret_cast<LPARAM>(&bits));
    const int np = (bits & VT_PROMPT) ? 0 : 1;
    const int d = cur + np;
    const int last = np + count - ((bits & VT_3D) ? 1 : 0);
    // Must come before the test for 0: without a prompt tab, cur = -1 gives d = 0 and would pass
    // for the prompt.
    if (cur < 0)
        return VIEW_NONE;
    if (d == 0)
        return VIEW_PROMPT;
    if (d == last)
        return VIEW_3D;
    if (d > 0 && d < last)
        return cur - ((bits & VT_PROMPT) ? 1 : 0);
    return VIEW_NONE;
}

void JointWindow::addQuad(int mesh, const CutPoint* p0, const CutPoint* p1, const CutPoint* p2, const CutPoint* p3,
                          int colour, int winding, const float* offset)
{
    scene.addQuad(mesh, p0, p1, p2, p3, colour, winding, offset);
}

void JointWindow::addTriangle(int mesh, const CutPoint* a, const CutPoint* b, const CutPoint* c, int colour,
                              int winding, const float* offset)
{
    scene.addTriangle(mesh, a, b, c, colour, winding, offset);
}

void JointWindow::addSegment(int mesh, const CutPoint* a, const CutPoint* b, int colour, const float* offset)
{
    scene.addSegment(mesh, a, b, colour, offset);
}

void JointWindow::clearMesh(int mesh)
{
    scene.clearMesh(mesh);
}

void JointWindow::clearParts()
{
    scene.clearParts();
}

// The view rectangles run from x to z across and from y to param down. A pixel outside viewClip
// returns 0 and leaves out untouched. Inside, the position is interpolated: pixels 100 to 300 over
// world 0 to 10 put pixel 150 at 2.5. A span of zero width or height gives the start value and
// avoids a division by zero.
int JointWindow::screenToWorld(float out[2], int px, int py) const
{
    const float x = static_cast<float>(px), y = static_cast<float>(py);
    if (x < viewClip.x || x > viewClip.z || y < viewClip.y || y > viewClip.param)
        return 0;
    const float pixelWidth = viewPixel.z - viewPixel.x;
    const float pixelHeight = viewPixel.param - viewPixel.y;
    out[0] = pixelWidth == 0.0f ? viewWorld.x
                                : viewWorld.x + (viewWorld.z - viewWorld.x) * (x - viewPixel.x) / pixelWidth;
    out[1] = pixelHeight == 0.0f ? viewWorld.y
                                 : viewWorld.y + (viewWorld.param - viewWorld.y) * (y - viewPixel.y) / pixelHeight;
    return 1;
}

// The inverse mapping, but without a clip test, so points outside the view give pixels outside it
// and the result is always 1. The cast drops the fraction towards zero. Either output pointer may
// be null.
int JointWindow::worldToScreen(const float in[2], int* px, int* py) const
{
    const float worldWidth = viewWorld.z - viewWorld.x;
    const float worldHeight = viewWorld.param - viewWorld.y;
    const float x = worldWidth == 0.0f
                        ? viewPixel.x
                        : viewPixel.x + (viewPixel.z - viewPixel.x) * (in[0] - viewWorld.x) / worldWidth;
    const float y = worldHeight == 0.0f
                        ? viewPixel.y
                        : viewPixel.y + (viewPixel.param - viewPixel.y) * (in[1] - viewWorld.y) / worldHeight;
    if (px)
        *px = static_cast<int>(x);
    if (py)
        *py = static_cast<int>(y);
    return 1;
}

// Gives the length in inches, unchanged up to a diameter of 5.5 and above that scaled by 2 /
// (diameter - 4): length 4 at diameter 12 gives 8 / 8 = 1. With "mm" both inputs are millimetres
// and the limits are the same ones times 25.4, so 101.6 at 304.8 also gives 1. Null or any other
// unit text takes the inch branch.
float diameter_scaled_length(float length, float diameter, const char* units)
{
    if (units && std::strcmp(units, "mm") == 0) {
        if (diameter <= 139.7f)
            return length / 25.4f;
        return (2.0f * length / ((diameter - 101.6f) / 25.4f)) / 25.4f;
    }
    if (diameter <= 5.5f)
        return length;
    return 2.0f * length / (diameter - 4.0f);
}
