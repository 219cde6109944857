// The frame's status bar and toolbar.
#include "shell/frame_window.h"
#include "app/common/frame_windows.h"
#include "shell/startup.h"
#include "platform/win.h"
#include "resources/program_resources.h"

namespace {

constexpr int TOOLBAR_ID = 44;
constexpr int STATUSBAR_ID = 55;

// One toolbar position, in a shorter form than TBBUTTON; frame_createbars copies the first four
// fields across, and frame_tooltip looks up the last by command.
struct ToolbarButton {
    int image;  // -1 separator
    int command;
    BYTE state;
    BYTE style;
    const char* tooltip;
};

// A button whose state lacks TBSTATE_ENABLED is greyed and sends no command until its state is
// changed.
constexpr BYTE ON = TBSTATE_ENABLED;
constexpr BYTE OFF = 0;

// Rows stand in left-to-right order. Images count the bitmaps in the order frame_createbars adds
// them, and commands are the ids frame_command dispatches. The two units buttons sit alone between
// separators, which makes them one check group: pressing one releases the other.
const ToolbarButton toolbarButtons[] = {
    {0, 2000, ON, TBSTYLE_BUTTON, "New Joint"},
    {1, 2003, ON, TBSTYLE_BUTTON, "Open Joint"},
    {2, 2001, OFF, TBSTYLE_BUTTON, "Save Joint"},
    {3, 2002, OFF, TBSTYLE_BUTTON, "Save Joint As"},
    {-1, 0, 0, TBSTYLE_SEP, nullptr},
    {4, 2022, OFF, TBSTYLE_CHECKGROUP, "Units in inches"},
    {5, 2023, OFF, TBSTYLE_CHECKGROUP, "Units in millimeters"},
    {-1, 0, 0, TBSTYLE_SEP, nullptr},
    {6, 2020, ON, TBSTYLE_BUTTON, "Settings"},
    {-1, 0, 0, TBSTYLE_SEP, nullptr},
    {7, 2008, OFF, TBSTYLE_BUTTON, "Print"},
    {8, 2005, ON, TBSTYLE_BUTTON, "Page Setup"},
    {9, 2004, ON, TBSTYLE_BUTTON, "Printer Setup"},
    {-1, 0, 0, TBSTYLE_SEP, nullptr},
    {10, 2037, ON, TBSTYLE_BUTTON, "Annotate 3D"},
    {11, 2038, OFF, TBSTYLE_BUTTON, "Save 3D Image"},
    {-1, 0, 0, TBSTYLE_SEP, nullptr},
    {12, 2030, ON, TBSTYLE_BUTTON, "Help"},
};
constexpr int BUTTON_COUNT = sizeof toolbarButtons / sizeof toolbarButtons[0];

}  // namespace

// Separators have no tooltip and are skipped, so their command 0 finds nothing. The text is a
// string literal, which the caller must not free.
const char* frame_tooltip(UINT_PTR command)
{
    for (const ToolbarButton& b : toolbarButtons)
        if (b.tooltip && static_cast<UINT_PTR>(b.command) == command)
            return b.tooltip;
    return nullptr;
}

void frame_createbars()
{
    // Created without a size; frame_layout gives both bars theirs.
    statusBar = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0,
                                frameWindow, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(STATUSBAR_ID)),
                                programInstance, nullptr);
    ShowWindow(statusBar, SW_SHOW);

    toolBar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0, 0,
                              frameWindow, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(TOOLBAR_ID)),
                              programInstance, nullptr);
    // The toolbar must know the structure size before any button is added, since it tells the
    // control which TBBUTTON layout the caller uses.
    SendMessageA(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    for (int i = 0; i < TOOLBAR_IMAGE_COUNT; ++i) {
        // Pure red in the bitmaps is replaced by the system's button colour, so it looks
        // transparent on the bar.
        COLORMAP red{RGB(255, 0, 0), GetSysColor(COLOR_BTNFACE)};
        // With a null instance, the second member is taken as a bitmap handle and not as a
        // resource id.
        TBADDBITMAP image{nullptr, reinterpret_cast<UINT_PTR>(
                                       CreateMappedBitmap(programInstance, toolbarBitmapIds[i], 0, &red, 1))};
        SendMessageA(toolBar, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&image));
    }
    TBBUTTON buttons[BUTTON_COUNT] = {};
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        // For a separator the control reads iBitmap as a width, not an image, so the table's -1
        // must not be passed on.
        buttons[i].iBitmap = toolbarButtons[i].image < 0 ? 0 : toolbarButtons[i].image;
        buttons[i].idCommand = toolbarButtons[i].command;
        buttons[i].fsState = toolbarButtons[i].state;
        buttons[i].fsStyle = toolbarButtons[i].style;
    }
    SendMessageA(toolBar, TB_ADDBUTTONSA, BUTTON_COUNT, reinterpret_cast<LPARAM>(buttons));
}

void frame_layout(HWND frame)
{
    // Both bars size themselves first, because their heights are measured below.
    SendMessageA(statusBar, WM_SIZE, 0, 0);
    SendMessageA(toolBar, TB_AUTOSIZE, 0, 0);
    RECT client{}, tool{}, status{};
    GetClientRect(frame, &client);
    GetWindowRect(toolBar, &tool);
    GetWindowRect(statusBar, &status);
    const int toolHeight = toolBar ? tool.bottom - tool.top : 0;
    const int statusHeight = statusBar ? status.bottom - status.top : 0;
    // The MDI client gets what the bars leave: in a client area 700 high with a 28 toolbar and a
    // 22 status bar, it starts at 28 and is 650 high.
    SetWindowPos(clientWindow, nullptr, client.left, client.top + toolHeight, client.right - client.left,
                 client.bottom - client.top - statusHeight - toolHeight, SWP_NOZORDER);
    if (!statusBar)
        return;
    HDC dc = GetDC(statusBar);
    SIZE extent{};
    GetTextExtentPoint32A(dc, "aaaaaaaaaa", 10, &extent);
    ReleaseDC(statusBar, dc);
    const int w = extent.cx / 10;
    // Right edges of the three parts, counted back from the right in average letter widths. With a
    // width of 1000 and w of 7 they are 748 and 916; -1 runs the last part to the end.
    int edges[3] = {client.right - 36 * w, client.right - 12 * w, -1};
    SendMessageA(statusBar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
}
