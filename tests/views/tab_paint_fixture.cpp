/*
 * Builds a small MDI frame around one test joint so that a template tab can be painted without the
 * whole program. The set-up makes the frame, status bar and toolbar; makeJoint must follow before
 * a paint, since it creates the graphics window and the tab's controls. During a paint the joint's
 * module messages arrive at a hook that records them and answers from the fixture's fields, so
 * tests fill those fields first. The outcome is then read from the controls, the recorded messages
 * and the mouse moves noted by the graphics window.
 */
#include "tab_paint_fixture.h"

#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "app/joint/open_joints.h"
#include "app/common/text_utils.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "platform/win.h"
#include "views/measure_state.h"
#include "views/template_tab_paint.h"
#include "views/graphics_window.h"
#include "views/template_tab_status.h"

#include <algorithm>
#include <cstring>

// Static because graphics_proc is a free function with no fixture at hand; emptied in SetUp so
// that no moves carry over from an earlier test.
std::vector<int> TabPaintTest::moveReplays;

namespace {

// Set while the frame handles WM_CREATE and still null for messages before that. DefFrameProcA
// needs it on each call to work with the MDI children.
HWND mdiClient = nullptr;

LRESULT frame_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{nullptr, 4100};
        mdiClient = CreateWindowExA(0, "mdiclient", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                                    hwnd, nullptr, nullptr, &ccs);
        return 0;
    }
    return DefFrameProcA(hwnd, mdiClient, message, wParam, lParam);
}

LRESULT graphics_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The replay value is noted at the moment of the move, because it can be back at 0 by the time
    // the paint returns.
    if (message == WM_MOUSEMOVE)
        TabPaintTest::moveReplays.push_back(measureState.replay);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT child_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(hwnd, message, wParam, lParam);
}

// Creates a child that stays hidden unless the style includes WS_VISIBLE, which lets makeJoint
// choose each control's starting state.
HWND control(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, HWND parent)
{
    return CreateWindowExA(0, cls, text, WS_CHILD | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

}  // namespace

void TabPaintTest::SetUp()
{
    settings.clear();
    moveReplays.clear();
    measureState = MeasureState{};
    WNDCLASSA wc{};
    wc.lpfnWndProc = frame_proc;
    wc.lpszClassName = "tabPaintFrame";
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.lpfnWndProc = child_proc;
    wc.lpszClassName = "tabPaintChild";
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.lpfnWndProc = graphics_proc;
    wc.lpszClassName = "tabPaintGraphics";
    ASSERT_NE(RegisterClassA(&wc), 0);

    frameWindow = CreateWindowExA(0, "tabPaintFrame", "Tubrix", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 900,
                                  700, nullptr, nullptr, nullptr, nullptr);
    // IsWindowVisible is true only if all the parents are visible too, so the frame must be shown
    // for the visibility checks to mean anything.
    ShowWindow(frameWindow, SW_SHOW);
    // WM_CREATE ran inside CreateWindowExA, so mdiClient is already filled here.
    clientWindow = mdiClient;
    statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frameWindow, nullptr,
                                nullptr, nullptr);
    // Right edges of the three parts: part 0 ends at 300, part 1 at 500, and -1 lets part 2 run to
    // the window's edge.
    int edges[] = {300, 500, -1};
    SendMessageA(statusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    toolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frameWindow, nullptr,
                              nullptr, nullptr);
    // The toolbar must learn the structure size before it is given any buttons.
    SendMessageA(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2]{};
    buttons[0].idCommand = GW_CMD_PRINT;
    buttons[1].idCommand = GW_CMD_SAVE3DIMAGE;
    // Both buttons start enabled, so a disabled one after a paint was switched off by it.
    buttons[0].fsState = buttons[1].fsState = TBSTATE_ENABLED;
    SendMessageA(toolBar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
}

void TabPaintTest::makeJoint(std::vector<ComponentAnswer> parts)
{
    test = std::make_unique<TestJoint>(std::move(parts));
    joint = &test->joint;
    joint->paramMap.add(new Param("Units", -1, "in", PV_TEXT, CK_NONE, 0));
    joint->paramMap.add(new Param("MainOD", -1, "4", PV_REAL, CK_NONE, 0));
    // Stands in for the module's answers. Each message is recorded before it is answered, and the
    // low byte of wParam is taken as the component: 0x0102 gives component 2. The fields are read
    // when the message comes, so a test may still change them after makeJoint.
    test->onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
        seen.push_back(message);
        const size_t c = wParam & 0xFF;
        if (message == WM_USER_GET_COMPONENTNAME && c < names.size())
            copy_field(reinterpret_cast<char*>(lParam), COMPONENT_NAME_SIZE, names[c].c_str());
        if (message == WM_USER_GET_ODPARAM)
            std::strcpy(reinterpret_cast<char*>(lParam), "MainOD");
        // Without cutAxial no line is declared, which is how a test gets a template with nothing
        // to draw.
        if (message == WM_USER_DECLAREPRINTPATHS && cutAxial && c == 0)
            declareTemplate();
        if (message == WM_USER_VALIDATE) {
            const auto it = validationErrors.find(static_cast<int>(c));
            if (it != validationErrors.end())
                joint->addMessage(it->second.first, it->second.second.c_str());
        }
    };

    MDICREATESTRUCTA mcs{"tabPaintChild", "Joint", nullptr, 0, 0, 800, 600, 0, 0};
    joint->hwndChild = reinterpret_cast<HWND>(SendMessageA(clientWindow, WM_MDICREATE, 0,
                                                           reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_NE(joint->hwndChild, nullptr);
    joints.push_back(joint);
    // The new MDI child must be the active one, since the paint treats the status bar and Print
    // button differently for a joint that is not active.
    ASSERT_EQ(active_joint(), joint);

    graphics = CreateWindowExA(0, "tabPaintGraphics", "", WS_CHILD | WS_VISIBLE, 0, 30, 760, 540,
                               joint->hwndChild, nullptr, nullptr, nullptr);
    joint->hwndGraphics = graphics;
    // The zoom controls and the Shift button start hidden and the explode controls visible, the
    // reverse of what a template tab shows, so a check after the paint sees a real change.
    joint->hwndZoom = control(TRACKBAR_CLASSA, "Trackbar Control", TBS_VERT, 10, 30, 30, 100, graphics);
    // A trackbar's default range ends at 100; positions such as 640 would be cut off without this.
    SendMessageA(joint->hwndZoom, TBM_SETRANGE, TRUE, MAKELONG(0, 1000));
    joint->hwndZoomIn = control("STATIC", "in", 0, 0, 0, 35, 18, graphics);
    joint->hwndZoomOut = control("STATIC", "out", 0, 0, 0, 35, 18, graphics);
    joint->hwndExplode = control(TRACKBAR_CLASSA, "Trackbar Control", TBS_VERT | WS_VISIBLE, 10, 180, 30, 100,
                                 graphics);
    joint->hwndExplodeAsm = control("STATIC", "asm", WS_VISIBLE, 0, 0, 35, 18, graphics);
    joint->hwndExplodeExp = control("STATIC", "exp", WS_VISIBLE, 0, 0, 35, 18, graphics);
    joint->hwndShift = control("BUTTON", "Shift", BS_PUSHLIKE | BS_CHECKBOX, 1, 310, 36, 24, graphics);
}

// Declares the cut as a flat line over one whole turn, stored once for display and once for print,
// then adds the view that holds it.
void TabPaintTest::declareTemplate()
{
    constexpr int steps = 72;
    constexpr float pi = 3.1415927f;
    PathSet& store = joint->paths;
    store.clearViewGroup(0);
    CutPath* line = store.templatePath(PS_DISP, 0, 0, 0);
    line->clear();
    const float r = test->components[0].radius1;
    // Both ends are included, giving 73 points: i = 0 is -pi, 36 is 0 and 72 is pi. With radius 2
    // the line runs from about -6.28 to 6.28, a full circumference of 12.57.
    for (int i = 0; i <= steps; ++i) {
        const float a = -pi + 2 * pi * static_cast<float>(i) / steps;
        line->pushXYZ(cutAxial(a), a * r, 0, a, r, a, 0);
    }
    line->kind = PM_ENDCUT;
    line->reversed = 0;
    // Copied only once the points, kind and direction are set, so the print line is taken from a
    // finished one.
    store.templatePath(PS_PRINT, 0, 0, 0)->copyFrom(line);
    const CutPoint missing = missing_cutpoint();
    for (int i = 0; i < QUADRANT_POINTS; ++i)
        store.setFlatQuadrant(&missing, 0, 0, i);
    store.addView(0, 0, &store, 0, 0, 0, 0, joint->getS("Units"), 0, 0, 0, 0, 0, 0);
}

void TabPaintTest::TearDown()
{
    // The joint lives inside test, so its pointer must leave the open joints before test is
    // destroyed. If makeJoint never ran, joint is null and both steps do nothing.
    joints.erase(std::remove(joints.begin(), joints.end(), joint), joints.end());
    test.reset();
    DestroyWindow(frameWindow);
    frameWindow = clientWindow = statusBar = toolBar = nullptr;
    mdiClient = nullptr;
    settings.clear();
    measureState = MeasureState{};
}

void TabPaintTest::setSetting(const char* key, const char* value)
{
    // An existing key is changed in place, so setting it twice does not add a second entry.
    if (Param* p = settings.get(key))
        p->set(value, 1);
    else
        settings.add(new Param(key, -1, value, PV_TEXT, CK_NONE, 0));
}

LRESULT TabPaintTest::paint(int t)
{
    return graphicswindow_painttemplate(graphics, joint, t);
}

std::string TabPaintTest::statusText(int part) const
{
    char text[512] = {};
    SendMessageA(statusBar, SB_GETTEXTA, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(text));
    return text;
}

bool TabPaintTest::buttonEnabled(int command) const
{
    return SendMessageA(toolBar, TB_ISBUTTONENABLED, static_cast<WPARAM>(command), 0) != 0;
}

bool TabPaintTest::visible(HWND window) const
{
    return IsWindowVisible(window) != 0;
}

// Counts from the start of the test, over all paints; googletest makes a new fixture object for
// each test, so seen begins empty.
int TabPaintTest::count(UINT message) const
{
    return static_cast<int>(std::count(seen.begin(), seen.end(), message));
}
