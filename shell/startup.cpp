/*
 * Brings the program up, pumps its messages and releases what it holds at the end. program_start
 * sets the shared globals, registers resources and window classes, then either carries out an
 * install run and ends, or has init_instance build the frame and open a file named on the command
 * line. The order counts: programInstance is needed by the class, icon and menu calls, the classes
 * by the frame's creation, and the module table by the menu built from it. message_loop offers
 * each message to message_filter and dispatches only what that leaves.
 */
#include "shell/startup.h"

#include "shell/child_window.h"
#include "app/settings/file_association.h"
#include "shell/frame_window.h"
#include "app/files/joint_file_hooks.h"
#include "app/files/joint_files.h"
#include "app/joint/joint_dialog_proc.h"
#include "app/joint/joint_window.h"
#include "shell/catalog/module_registry.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "app/common/frame_windows.h"
#include "app/common/product_identity.h"
#include "platform/win.h"
#include "print/printer_setup.h"
#include "resources/program_resources.h"
#include "views/graphics_window.h"
#include "views/views_connect.h"

#include <cctype>
#include <cstring>
#include <string>

// Room for the six characters of "TUBRIX" and the terminator. It is empty until program_start
// fills it, and settings_write puts it in the file header.
char productCode[7] = {};
int legacyWindows = 0;
HMENU frameMenu = nullptr;
HACCEL frameAccelerators = nullptr;
// Set from the outset, so init_instance can open a command-line file. If it is null, that file
// counts as not opened.
DocfileOpener docfileOpener = docfile_open_for_frame;

namespace {

constexpr int COMMAND_LINE_COPY = 300;

bool registerClass(UINT style, WNDPROC proc, HICON icon, bool cursor, bool background, const char* name)
{
    WNDCLASSA wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = programInstance;
    wc.hIcon = icon;
    wc.hCursor = cursor ? LoadCursorA(nullptr, IDC_ARROW) : nullptr;
    // A system colour index is passed as a brush with 1 added, since index 0 could not be told
    // from having no brush.
    wc.hbrBackground = background ? reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1) : nullptr;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

// A quoted path with a blank comes without its quotes; a path longer than
// the path buffer is refused rather than cut to a prefix that may name
// another file.
bool commandLinePath(const char* cmdLine, char path[260])
{
    std::string unquoted;
    // The copy may run to 300 characters, past the 259 allowed, so that a path that is too long
    // still shows as such below.
    for (const char* c = cmdLine; *c && unquoted.size() < COMMAND_LINE_COPY; ++c)
        if (*c != '"')
            unquoted += *c;
    // 259 characters and the terminator just fill the 260 bytes of the path.
    if (unquoted.size() > 259)
        return false;
    std::memcpy(path, unquoted.c_str(), unquoted.size() + 1);
    return true;
}

}  // namespace

int install_requested(const char* cmdLine)
{
    static const char install[] = "/install";
    if (!cmdLine)
        return 0;
    // Only the start of the line is compared: "/INSTALL now" matches, while "/inst" fails at index
    // 5, where its terminator meets the "a". The cast is needed because tolower is undefined for
    // negative char values.
    for (int i = 0; i < 8; ++i)
        if (std::tolower(static_cast<unsigned char>(cmdLine[i])) != install[i])
            return 0;  // also ends at a shorter line's terminator
    return 1;
}

int register_classes()
{
    views_connect();
    HICON frameIcon = static_cast<HICON>(LoadImageA(programInstance, MAKEINTRESOURCE(1), IMAGE_ICON, 0, 0, 0));
    // The && chain stops at the first class that fails, so the later ones are then not registered.
    return registerClass(0, frame_wndproc, frameIcon, true, true, "mdiframe") &&
           registerClass(CS_HREDRAW | CS_VREDRAW, graphicswindow_proc, nullptr, true, true, "kxGraphicsWindow") &&
           registerClass(CS_HREDRAW | CS_VREDRAW, d3dwindow_proc, nullptr, true, true, "kx3DWindow") &&
           registerClass(0, childwindow_proc, nullptr, true, true, "kxChildWindow") &&
           registerClass(0, phantom_wndproc, nullptr, false, false, "kxClientWindowPhantom");
}

void activate_opened(JointWindow* joint)
{
    if (!joint && !joints.empty())
        joint = joints.back();
    if (!joint || !joint->hwndChild)
        return;
    SendMessageA(joint->hwndChild, WM_MOVE, 0, 0);
    // Sent to the child itself, in the form an MDI client uses to tell a window it is being
    // activated: lParam names that window, and wParam, the one losing activation, is null.
    SendMessageA(joint->hwndChild, WM_MDIACTIVATE, 0, reinterpret_cast<LPARAM>(joint->hwndChild));
}

int init_instance(const char* cmdLine, int showCommand)
{
    settings_init();
    modules_register();

    frameMenu = LoadMenuA(programInstance, MAKEINTRESOURCE(20));
    HMENU newJoint = GetSubMenu(GetSubMenu(frameMenu, 0), 0);
    // The command id carries the table index: entry 3 gets 2103. The loop ends at the first empty
    // entry, so the table must be filled without gaps.
    for (int i = 0; i < MODULE_TABLE_SIZE && moduleTable[i]; ++i)
        AppendMenuA(newJoint, MF_STRING, static_cast<UINT_PTR>(2100 + i), moduleTable[i]->menu);

    frameWindow = CreateWindowExA(0, "mdiframe", productName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, frameMenu, programInstance,
                                  nullptr);
    // Nothing in this function sets clientWindow; it must be there by the time CreateWindowExA
    // returns.
    if (!frameWindow || !clientWindow)
        return 0;
    ShowWindow(frameWindow, showCommand);
    ShowWindow(clientWindow, SW_SHOW);
    InitCommonControls();
    // Asking the printer system is slow: the printer is taken when printing
    // or a page layout first needs it.
    print_deferprinter();

    frame_createbars();
    // The frame was shown before its bars existed, so it is sent a size message again now that
    // they do.
    SendMessageA(frameWindow, WM_SIZE, 0, 0);
    if (settings_int("Annotate"))
        SendMessageA(toolBar, TB_CHECKBUTTON, 2037, TRUE);

    if (cmdLine && *cmdLine) {
        char path[260] = {};
        JointWindow* opened = nullptr;
        const bool fits = commandLinePath(cmdLine, path);
        // A path that does not fit is not passed to the opener and ends in the "not found" message
        // below.
        const int result = fits && docfileOpener ? docfileOpener(path, &opened, nullptr, 0) : DOCFILE_NOT_OPENED;
        if (result == DOCFILE_TOLD)
            return 1;  // the opener said what is wrong with the file
        if (result != DOCFILE_OPENED) {
            const std::string text = std::string("command line file: ") + cmdLine + " not found";
            MessageBoxA(frameWindow, text.c_str(), "Error", MB_ICONINFORMATION);
            // A file that cannot be opened does not stop the start: 1 lets the program run on with
            // its empty frame.
            return 1;
        }
        activate_opened(opened);
    }
    ShowWindow(frameWindow, SW_SHOW);
    return 1;
}

int program_start(HINSTANCE instance, const char* cmdLine, int showCommand)
{
    programInstance = instance;
    copy_field(productCode, sizeof productCode, "TUBRIX");
    // The low byte of GetVersion is the major version, so 4 and below give 1, and 6 gives 0.
    legacyWindows = (GetVersion() & 0xFF) <= 4 ? 1 : 0;
    resources_register();
    if (!register_classes())
        return 0;
    // The association is registered only when the check does not return 0. An install run then
    // returns 0, the same as a failure, so that no frame is made and no loop runs.
    if (install_requested(cmdLine)) {
        if (association_check("kxj") != 0)
            association_register("kxj");
        return 0;
    }
    if (!init_instance(cmdLine ? cmdLine : "", showCommand))
        return 0;
    frameAccelerators = LoadAcceleratorsA(programInstance, "MyAcclerators");
    return 1;
}

bool message_filter(MSG& msg)
{
    // Accelerators come first, so that they work even while the focus is in a joint's dialog.
    if (frameAccelerators && TranslateAcceleratorA(frameWindow, frameAccelerators, &msg))
        return true;
    // Handling a message may change the list of joints, so the size is read anew on each pass and
    // the search ends as soon as a dialog takes the message.
    for (size_t i = 0; i < joints.size(); ++i) {
        HWND dialog = joints[i]->hwndDialog;
        if (dialog && IsDialogMessageA(dialog, &msg))
            return true;
    }
    return clientWindow && TranslateMDISysAccel(clientWindow, &msg);
}

int message_loop()
{
    MSG msg{};
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; testing for more than 0 ends the loop
    // on both.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // A message the filter took has already been handled; dispatching it too would handle it
        // twice.
        if (message_filter(msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}

void program_release()
{
    settings_release();
    modules_release();
    print_releaseprinter();
    if (tabFont) {
        DeleteObject(tabFont);
        // Clearing the handle keeps a second call from deleting the font again; the accelerator
        // table below is treated the same way.
        tabFont = nullptr;
    }
    if (frameAccelerators) {
        DestroyAcceleratorTable(frameAccelerators);
        frameAccelerators = nullptr;
    }
}
