// The status-bar line of a joint: its first error or warning for a component.
#include "app/common/frame_windows.h"
#include "app/joint/joint_window.h"
#include "platform/win.h"

#include <string>

void JointWindow::showStatus(int component)
{
    std::string text;
    if (!messages.messages.empty()) {
        const Message* error = nullptr;
        const Message* warning = nullptr;
        for (const Message& m : messages.messages) {
            if (m.text.empty() || m.text[0] == '-')
                continue;
            if (!error && mlcode_matcherror(static_cast<unsigned>(m.code), component, -1))
                error = &m;
            if (!warning && mlcode_matchwarning(m.code, component, -1))
                warning = &m;
        }
        if (error)
            text = "Invalid Setting: " + error->text;
        else if (warning)
            text = "Warning: " + warning->text;
    }
    if (!statusBar)
        return;
    // Only a changed text is set again, so the line does not flicker.
    const auto length = LOWORD(SendMessageA(statusBar, SB_GETTEXTLENGTHA, 0, 0));
    std::string shown(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(statusBar, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(shown.data()));
    shown.resize(std::char_traits<char>::length(shown.c_str()));
    if (text.empty() || text != shown)
        SendMessageA(statusBar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
