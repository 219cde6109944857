/*
 * Builds a small frame, an MDI client and a table of three built-in test modules around each test,
 * so joint windows can be opened without any library. The module functions read their answers from
 * one shared state object, which a test reaches through testModule and may change between calls.
 * Windows passed to watch also have their refresh and rename messages recorded in seen. SetUp
 * creates the state before anything can ask for it, and TearDown deletes it only after the joints,
 * the frame and the module records are gone.
 */
#include "joint_fixture.h"

#include "app/host/dlgtemplate.h"
#include "app/common/frame_windows.h"
#include "app/host/module_messages.h"
#include "shell/catalog/module_registry.h"
#include "app/joint/open_joints.h"
#include "app/params/param_map.h"
#include "app/common/text_utils.h"
#include "platform/testing/registry_capture.h"

#include <algorithm>
#include <cstring>
#include <map>

std::vector<SeenMessage> JointTest::seen;

namespace {

// Points to a live object only between SetUp and TearDown.
TestModuleState* state = nullptr;
std::vector<SeenMessage>* seenSink = nullptr;
// The original procedure of each watched dialog, needed to pass messages on after recording them.
std::map<HWND, WNDPROC> savedProcs;

// The variant picks the class and the dialog together and must be 0, 1 or 2. Variant 0 names a
// registered dialog, variant 1 has its template asked from module_getdlg, and variant 2 names a
// dialog that SetUp does not register.
const char* module_info(int variant, const char* key)
{
    static const char* const classes[] = {"testjoint", "testtemplate", "testbroken"};
    static const char* const dialogs[] = {"IDD_TEST_JOINT", "DYNAMIC_ASK", "IDD_NO_SUCH_DIALOG"};
    if (std::strcmp(key, "num") == 0)
        return "3";
    if (std::strcmp(key, "class") == 0)
        return classes[variant];
    if (std::strcmp(key, "name") == 0)
        return "Test Joint";
    if (std::strcmp(key, "dlgname") == 0)
        return dialogs[variant];
    return "";
}

// Records each message before answering it, so messages without an answer are listed too. Text
// answers go through copy_field with the size of the caller's buffer.
INT_PTR module_proc(JointWindow*, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    TestModuleState& s = testModule();
    s.messages.push_back(message);
    switch (message) {
    case WM_USER_GET_COMPONENTNAME:
        // An index past the last component leaves the caller's buffer as it was. With two
        // components, index 2 gets no name.
        if (wParam < s.components.size())
            copy_field(reinterpret_cast<char*>(lParam), COMPONENT_NAME_SIZE, s.components[wParam].c_str());
        break;
    case WM_USER_GET_COMPONENTTYPE:
        *reinterpret_cast<int*>(lParam) = s.componentType;
        break;
    case WM_USER_GET_VIEWTABS:
        *reinterpret_cast<int*>(lParam) = s.viewTabs;
        break;
    case WM_USER_GET_SCROLLMODE:
        copy_field(reinterpret_cast<char*>(lParam), ANSWER_TEXT_SIZE, s.scrollMode.c_str());
        break;
    case WM_USER_GET_PARAM:
        // For this message wParam is the address of the parameter's name; names other than
        // Computed leave the buffer untouched.
        if (std::strcmp(reinterpret_cast<const char*>(wParam), "Computed") == 0)
            copy_field(reinterpret_cast<char*>(lParam), ANSWER_TEXT_SIZE, s.computed.c_str());
        break;
    case WM_USER_GET_ODPARAM:
        std::strcpy(reinterpret_cast<char*>(lParam), "MainOD");
        break;
    case WM_USER_GET_BITMAPID:
        *reinterpret_cast<int*>(lParam) = s.bitmapId;
        break;
    default:
        break;
    }
    return 0;
}

// Supplies a text, two lengths, an integer and a hidden value. Scroll has the id -1 and no control
// kind, so it exists only as a parameter.
int module_getgui(ParamMap* params, const char*)
{
    params->add(new Param("JointName", 1000, "Joint", PV_TEXT, CK_TEXT, 0));
    params->add(new Param("MainOD", 1001, "6.625", PV_REAL, CK_EDIT, PF_LENGTH));
    params->add(new Param("Count", 1002, "3", PV_INT, CK_EDIT, 0));
    params->add(new Param("Offset_0", 200, "0", PV_REAL, CK_EDIT, PF_LENGTH));
    params->add(new Param("Scroll", -1, "0", PV_INT, CK_NONE, PF_HIDDEN));
    return 0;
}

// The in-memory dialog: one combo box, id 1002.
int module_getdlg(void* buffer, const char*, int, int)
{
    // The buffer may be null, in which case the same steps only add up the size. Both passes must
    // advance alike, or the template would not fit the size reported first.
    auto* base = static_cast<unsigned char*>(buffer);
    int at = dlgtemplate_header(base, "Template Joint", DS_SETFONT | WS_CHILD, 0, 0, 150, 80, nullptr, nullptr,
                                "MS Sans Serif", 8);
    at += dlgtemplate_item(base ? base + at : nullptr, nullptr, 0x50210302, 5, 5, 60, 40, 1002,
                           MAKEINTRESOURCE(DLG_CLASS_COMBOBOX), nullptr, 0);
    // In a DLGTEMPLATE the item count follows two four-byte style fields, at byte 8. It has to
    // match the single item added above.
    if (base)
        base[8] = 1;
    return at;
}

const tubrix_platform::DialogResource testJointDialog{
    "Test", WS_CHILD, 0, 0, 150, 80, "MS Sans Serif", 8, {}, 0};
const tubrix_platform::DialogResource phantomDialog{nullptr, WS_CHILD, 0, 0, 10, 10, nullptr, 0, {}, 0};

// The client window is made while the frame handles WM_CREATE, so clientWindow is already set when
// CreateWindowExA returns in SetUp. Frame messages that arrive earlier see a null client.
LRESULT frame_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        CLIENTCREATESTRUCT ccs{nullptr, 4100};
        clientWindow = CreateWindowExA(0, "mdiclient", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                                       hwnd, nullptr, nullptr, &ccs);
        return 0;
    }
    return DefFrameProcA(hwnd, clientWindow, message, wParam, lParam);
}

LRESULT child_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(hwnd, message, wParam, lParam);
}

// Records first and then forwards, so the dialog behaves as if unwatched. Only a rename carries
// text pointers; for a refresh wParam is a number, and reading it as text would crash.
LRESULT recording_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER_REFRESH || message == WM_USER_NAMECHANGED) {
        SeenMessage m{message, "", "", lParam};
        if (message == WM_USER_NAMECHANGED) {
            m.wText = reinterpret_cast<const char*>(wParam);
            m.lText = reinterpret_cast<const char*>(lParam);
        }
        seenSink->push_back(m);
    }
    return CallWindowProcA(savedProcs[hwnd], hwnd, message, wParam, lParam);
}

}  // namespace

TestModuleState& testModule()
{
    return *state;
}

void JointTest::SetUp()
{
    tubrix_test::useMemoryRegistry();
    state = new TestModuleState;
    seen.clear();
    seenSink = &seen;
    tubrix_platform::registerDialogResource(nullptr, "IDD_TEST_JOINT", testJointDialog);
    tubrix_platform::registerDialogResource(nullptr, "IDD_DLG_PHANTOM", phantomDialog);

    WNDCLASSA wc{};
    wc.lpfnWndProc = frame_proc;
    wc.lpszClassName = "mdiframe";
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.lpfnWndProc = child_proc;
    wc.lpszClassName = "kxChildWindow";
    ASSERT_NE(RegisterClassA(&wc), 0);
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "kxClientWindowPhantom";
    ASSERT_NE(RegisterClassA(&wc), 0);
    frameWindow = CreateWindowExA(0, "mdiframe", "Tubrix", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800, 600,
                                  nullptr, nullptr, nullptr, nullptr);
    frame = frameWindow;
    ShowWindow(frameWindow, SW_SHOW);
    ASSERT_NE(clientWindow, nullptr);

    // Old records are released before the three new ones go in, in the order of their variants.
    modules_release();
    for (int variant = 0; variant < 3; ++variant) {
        auto* record = new JointModule;
        record->init(nullptr, nullptr, module_info, variant, module_proc, module_getgui, module_getdlg, nullptr,
                     nullptr, nullptr, nullptr, nullptr);
        moduleTable[moduleCount++] = record;
    }
}

// A joint leaves the list first, then its window is destroyed while the object still exists, and
// then the object is deleted. The module state outlives all of this because messages sent during
// destruction may still ask for it.
void JointTest::TearDown()
{
    for (JointWindow* joint : opened) {
        // A test may already have taken the joint off the list, so a missing entry is fine here.
        auto it = std::find(joints.begin(), joints.end(), joint);
        if (it != joints.end())
            joints.erase(it);
        if (IsWindow(joint->hwndChild))
            DestroyWindow(joint->hwndChild);
        delete joint;
    }
    opened.clear();
    DestroyWindow(frameWindow);
    frameWindow = clientWindow = nullptr;
    modules_release();
    savedProcs.clear();
    seenSink = nullptr;
    delete state;
    state = nullptr;
    tubrix_test::useMemoryRegistry();
}

// The joint goes into opened so TearDown can delete it, and into joints so the program's code
// finds it. It is listed only after its constructor has finished.
JointWindow* JointTest::open(int module, JointWindow* host)
{
    auto* joint = new JointWindow(module, host);
    opened.push_back(joint);
    joints.push_back(joint);
    return joint;
}

// Ignores a joint that open did not make or that was closed before. Taking it out of opened keeps
// TearDown from deleting it a second time.
void JointTest::close(JointWindow* joint)
{
    auto it = std::find(opened.begin(), opened.end(), joint);
    if (it == opened.end())
        return;
    opened.erase(it);
    joints.erase(std::find(joints.begin(), joints.end(), joint));
    if (IsWindow(joint->hwndChild))
        DestroyWindow(joint->hwndChild);
    delete joint;
}

// Call it once per dialog, after the dialog exists. A second call would save recording_proc as the
// original procedure, and forwarding would then call itself without end.
void JointTest::watch(JointWindow* joint)
{
    ASSERT_NE(joint->hwndDialog, nullptr);
    savedProcs[joint->hwndDialog] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(joint->hwndDialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recording_proc)));
}
