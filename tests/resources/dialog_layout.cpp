// The dialog layout check shared by the resource tests.
#include "dialog_layout.h"

#include "platform/win.h"
#include "resource_probes.h"

#include <gtest/gtest.h>

#include <string>

// Creates the named dialog under a hidden parent, compares its client size, then walks its
// children and the rows in step. Each child is checked for class, style, id, text and place, and
// the walk must run out of children exactly when the rows end. MapDialogRect turns dialog units
// into pixels for this dialog's own font, so the rows hold whatever the font measures. A missing
// child is fatal and stops the walk, while other mismatches are reported and it goes on.
void expectDialogLayout(const char* name, const std::vector<DialogRow>& rows, int height)
{
    SCOPED_TRACE(name);
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 700, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamA(nullptr, name, parent, &quietProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT box{0, 0, 154, height};
    MapDialogRect(dialog, &box);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right - client.left, box.right);
    EXPECT_EQ(client.bottom - client.top, box.bottom);

    HWND control = GetWindow(dialog, GW_CHILD);
    for (size_t i = 0; i < rows.size(); ++i, control = GetWindow(control, GW_HWNDNEXT)) {
        const DialogRow& r = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i << " " << r.text);
        ASSERT_NE(control, nullptr);
        const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        // This reads the child's own style bit, so it holds even though the parent is never shown.
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
        switch (r.kind) {
        case LABEL:
            EXPECT_EQ(className(control), "Static");
            break;
        case EDIT:
            EXPECT_EQ(className(control), "Edit");
            EXPECT_EQ(style & (WS_BORDER | WS_TABSTOP), static_cast<DWORD>(WS_BORDER | WS_TABSTOP));
            break;
        case COMBO:
            EXPECT_EQ(className(control), "ComboBox");
            // The combo kind is a number in the low two bits, not a set of flags: CBS_DROPDOWN is
            // 2 and CBS_DROPDOWNLIST is 3. Testing the dropdown bit alone would accept both.
            EXPECT_EQ(style & 0x3, static_cast<DWORD>(CBS_DROPDOWN));
            EXPECT_EQ(style & (CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP),
                      static_cast<DWORD>(CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP));
            break;
        case LIST:
            EXPECT_EQ(className(control), "ComboBox");
            EXPECT_EQ(style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
            EXPECT_EQ(style & (WS_VSCROLL | WS_TABSTOP), static_cast<DWORD>(WS_VSCROLL | WS_TABSTOP));
            break;
        case GROUP:
            EXPECT_EQ(className(control), "Button");
            EXPECT_EQ(style & 0xF, static_cast<DWORD>(BS_GROUPBOX));
            break;
        }
        if (r.id != -1) {
            EXPECT_EQ(GetDlgCtrlID(control), r.id);
        }
        char text[64] = {};
        GetWindowTextA(control, text, sizeof text);
        EXPECT_STREQ(text, r.text);

        // Width and height become right and bottom edges before mapping: {50, 3, 100, 12} gives
        // 50, 3, 150, 15.
        RECT want{r.place[0], r.place[1], r.place[0] + r.place[2], r.place[1] + r.place[3]};
        MapDialogRect(dialog, &want);
        RECT placed{};
        GetWindowRect(control, &placed);
        // GetWindowRect answers in screen coordinates, so both corners are brought into the
        // dialog's client area, where want is measured.
        POINT corners[2] = {{placed.left, placed.top}, {placed.right, placed.bottom}};
        ScreenToClient(dialog, &corners[0]);
        ScreenToClient(dialog, &corners[1]);
        EXPECT_EQ(corners[0].x, want.left);
        EXPECT_EQ(corners[0].y, want.top);
        EXPECT_EQ(corners[1].x, want.right);
        if (r.kind != COMBO && r.kind != LIST) {  // a combo's height is its list's
            EXPECT_EQ(corners[1].y, want.bottom);
        }
    }
    EXPECT_EQ(control, nullptr);  // nothing more
    DestroyWindow(dialog);
    DestroyWindow(parent);
}

