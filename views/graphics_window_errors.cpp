// The error panel that a preview shows in place of a drawing that cannot be
// made: the joint's errors and warnings for the tab, each once.
#include "views/graphics_window.h"

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "platform/win.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t PANEL_TEXT_MAX = 2000;
constexpr size_t PANEL_LINES_MAX = 20;

bool starts_with(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

std::string errorpanel_text(const MessageList& list, int row)
{
    std::string text = row < 0 ? "This joint could not be drawn for the following reasons:\n\n"
                               : "This template could not be drawn for the following reasons:\n\n";
    std::vector<std::string> taken;
    for (const Message& m : list.messages) {
        const unsigned code = static_cast<unsigned>(m.code);
        bool error, warning;
        if (row < 0) {
            error = (code & ML_ERROR) != 0;
            warning = (code & ML_WARNING) != 0;
        } else {
            error = mlcode_matcherror(code, row, -1) != 0;
            warning = mlcode_matchwarning(m.code, row, -1) != 0;
        }
        if (!error && !warning)
            continue;
        if (m.text.empty() || m.text[0] == '-')
            continue;
        if (text.size() >= PANEL_TEXT_MAX || m.text.size() >= PANEL_TEXT_MAX - text.size())
            continue;
        std::string line;
        if (error)
            line = starts_with(m.text, "error:") ? m.text : "Invalid Setting: " + m.text;
        else
            line = "Warning: " + m.text;
        line += "\n\n";
        if (std::find(taken.begin(), taken.end(), line) != taken.end())
            continue;
        if (taken.size() >= PANEL_LINES_MAX)
            continue;
        taken.push_back(line);
        text += line;
    }
    return text;
}

void graphicswindow_drawerrors(HWND window, HDC dc, JointWindow* joint, int row)
{
    if (!dc || !joint)
        return;
    RECT client{};
    GetClientRect(window, &client);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, client.left + 45, client.top + 5, client.right - 5, client.bottom - 5);
    const std::string text = errorpanel_text(joint->messages, row);
    RECT box{client.left + 100, client.top + 50, client.right - 50, client.bottom - 50};
    DrawTextA(dc, text.c_str(), -1, &box, DT_WORDBREAK);
}
