// The error panel that a preview shows in place of a drawing that cannot be
// made: the joint's errors and warnings for the tab, each once; and the
// paint that a point range error of the geometry cut short.
#include "views/graphics_window.h"

#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/joint/open_joints.h"
#include "platform/win.h"
#include "views/d3d_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Soft limit, heading included. The check measures the raw message, so the prefix and blank line
// can carry the result up to 19 characters past it.
constexpr size_t PANEL_TEXT_MAX = 2000;
constexpr size_t PANEL_LINES_MAX = 20;

bool starts_with(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

// Builds the panel text in list order. A message that is skipped never ends the walk, so a shorter
// one further on can still fit after a long one was left out.
std::string errorpanel_text(const MessageList& list, int row)
{
    std::string text = row < 0 ? "This joint could not be drawn for the following reasons:\n\n"
                               : "This template could not be drawn for the following reasons:\n\n";
    std::vector<std::string> taken;
    for (const Message& m : list.messages) {
        const unsigned code = static_cast<unsigned>(m.code);
        bool error, warning;
        // A negative row stands for the whole joint, where the flag alone decides. For a template
        // the row must match too, so another tab's errors stay off this panel.
        if (row < 0) {
            error = (code & ML_ERROR) != 0;
            warning = (code & ML_WARNING) != 0;
        } else {
            error = mlcode_matcherror(code, row, -1) != 0;
            warning = mlcode_matchwarning(m.code, row, -1) != 0;
        }
        if (!error && !warning)
            continue;
        // The empty test comes first because the next one reads the first character. A leading '-'
        // keeps a message off the panel.
        if (m.text.empty() || m.text[0] == '-')
            continue;
        // The first half guards the second: the sizes are unsigned, so a text already past the
        // limit would make the subtraction wrap to a huge number.
        if (text.size() >= PANEL_TEXT_MAX || m.text.size() >= PANEL_TEXT_MAX - text.size())
            continue;
        std::string line;
        // A message that matches as both error and warning is listed as an error. Text that
        // already begins with "error:" keeps its own wording.
        if (error)
            line = starts_with(m.text, "error:") ? m.text : "Invalid Setting: " + m.text;
        else
            line = "Warning: " + m.text;
        line += "\n\n";
        // Finished lines are compared, so one text reported as an error and as a warning appears
        // twice, once under each prefix.
        if (std::find(taken.begin(), taken.end(), line) != taken.end())
            continue;
        if (taken.size() >= PANEL_LINES_MAX)
            continue;
        taken.push_back(line);
        text += line;
    }
    return text;
}

void graphicswindow_drawpanel(HWND window, HDC dc, const char* text)
{
    if (!dc)
        return;
    RECT client{};
    GetClientRect(window, &client);
    // A stock brush belongs to the system, so nothing has to be deleted afterwards.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, client.left + 45, client.top + 5, client.right - 5, client.bottom - 5);
    RECT box{client.left + 100, client.top + 50, client.right - 50, client.bottom - 50};
    DrawTextA(dc, text, -1, &box, DT_WORDBREAK);
}

void graphicswindow_drawerrors(HWND window, HDC dc, JointWindow* joint, int row)
{
    if (!dc || !joint)
        return;
    // The temporary string lives until the call returns, which keeps the pointer valid while the
    // text is drawn.
    graphicswindow_drawpanel(window, dc, errorpanel_text(joint->messages, row).c_str());
}

const char* const POINT_RANGE_ERROR_TEXT =
    "error: A cut line could not be computed with these settings (a point beyond the end of a line was asked "
    "for). Try other settings.";

void graphicswindow_paintfailed(HWND window, JointWindow* joint, int view)
{
    // For view 2 the row is 2 and the low bits of the code hold 3; a negative view gives the
    // whole-joint row and 0xFF.
    const int row = view >= 0 ? view : ROW_WHOLE_JOINT;
    // On the 3D tab the flag stops the 3D view as well.
    const int code = static_cast<int>(ML_ERROR) | (view >= 0 ? view + 1 : 0xFF);
    // Must come before the drawing, since the panel is built from the joint's message list.
    joint->addMessage(code, POINT_RANGE_ERROR_TEXT);
    if (joint->view3d && joint->view3d->window)
        ShowWindow(joint->view3d->window, SW_HIDE);
    graphicswindow_showzoom(joint, false);
    graphicswindow_showexplode(joint, false);
    graphicswindow_showshift(joint, false);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    graphicswindow_drawerrors(window, dc, joint, row);
    EndPaint(window, &paint);
    // The buttons and the status bar serve all joints, so a joint in the background paints its
    // panel but leaves them alone.
    if (joint != active_joint())
        return;
    graphicswindow_enablebutton(GW_CMD_PRINT, false);
    graphicswindow_enablebutton(GW_CMD_SAVE3DIMAGE, false);
    if (statusBar) {
        SendMessageA(statusBar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>(""));
        SendMessageA(statusBar, SB_SETTEXTA, 2, reinterpret_cast<LPARAM>(""));
    }
    joint->showStatus(row);
}
