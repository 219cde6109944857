// The module tests' user-level driving of the started program.
#include "support/joint_driving.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"

std::string fileText(const std::string& path)
{
    // A file that cannot be opened leaves the stream failed, and copying its buffer adds nothing.
    // Text mode turns CR LF into a single newline on Windows.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void typeInto(HWND edit, const char* text)
{
    tubrix_test::focus(edit);
    // Selecting from 0 to -1 takes in the whole text, so typing replaces it instead of adding to
    // it.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    tubrix_test::typeText(text);
}

JointWindow* openFromMenu(HWND frame, const char* text, UINT command)
{
    tubrix_test::openMenuBarPopup(frame, 0);
    bool offered = false;
    // Text, command and enabled state must all hold for the same item.
    for (const tubrix_test::ShownMenuItem& item : tubrix_test::openSubmenu(frame, 0))
        offered |= item.text == text && item.id == command && item.enabled;
    EXPECT_TRUE(offered) << text;
    if (!offered || !tubrix_test::chooseShownItem(frame, command))
        return nullptr;
    tubrix_test::pump();
    if (joints.empty())
        return nullptr;
    // The first recompute waits on a timer, so the clock is moved on and the queue pumped again
    // before the joint is returned.
    tubrix_test::advance(1000);
    tubrix_test::pump();
    return joints.back();
}

std::vector<std::string> tabTexts(JointWindow* joint)
{
    std::vector<std::string> texts;
    const int count = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Zeroed for each tab, so no text carries over from the previous one; texts longer than 63
        // characters are cut.
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(joint->hwndTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.push_back(text);
    }
    return texts;
}
