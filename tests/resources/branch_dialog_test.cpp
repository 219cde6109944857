// The branch module's dialogs as they open, child by child in their order,
// against their specified layout: kind and style, id (1023 on both wall
// labels), text and place in dialog units.
#include "resources/program_resources.h"

#include "platform/win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

INT_PTR quietProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

enum Kind { LABEL, EDIT, COMBO, LIST, GROUP };

struct Row {
    int id;  // -1: no id of its own
    Kind kind;
    const char* text;
    int place[4];  // x, y, width, height
};

const std::vector<Row> BRANCH_ROWS = {
    {-1, LABEL, "Joint Name", {4, 7, 48, 12}},
    {1025, EDIT, "", {50, 3, 100, 12}},
    {-1, LABEL, "Header OD", {4, 22, 48, 12}},
    {1000, COMBO, "", {50, 18, 83, 55}},
    {1023, LABEL, "Header Wall", {4, 37, 48, 12}},
    {1026, COMBO, "", {50, 33, 83, 55}},
    {-1, LABEL, "Branch OD", {4, 51, 48, 12}},
    {1001, COMBO, "", {50, 47, 83, 55}},
    {1023, LABEL, "Branch Wall", {4, 65, 48, 12}},
    {1002, COMBO, "", {50, 62, 83, 55}},
    {-1, LABEL, "Branch Angle", {4, 80, 48, 12}},
    {1004, EDIT, "45", {60, 77, 30, 12}},
    {-1, LABEL, "Lateral Offset", {4, 94, 48, 12}},
    {1003, EDIT, "0", {60, 91, 40, 12}},
    {1208, LABEL, "in", {138, 22, 15, 8}},
    {1204, LABEL, "in", {138, 36, 15, 8}},
    {1205, LABEL, "in", {138, 51, 15, 8}},
    {1206, LABEL, "in", {138, 65, 15, 8}},
    {-1, LABEL, "deg", {94, 80, 14, 8}},
    {1207, LABEL, "in", {104, 91, 15, 8}},
    {-1, GROUP, "Joint Construction", {4, 109, 148, 93}},
    {-1, LABEL, "Branch ends", {12, 118, 80, 12}},
    {1107, LIST, "", {12, 127, 120, 95}},
    {-1, LABEL, "Header pipe bevel type", {12, 146, 90, 12}},
    {1027, LIST, "", {12, 155, 120, 55}},
    {-1, LABEL, "Branch pipe bevel type", {12, 174, 90, 12}},
    {1028, LIST, "", {12, 183, 120, 55}},
};

const std::vector<Row> INTERFERENCE_ROWS = {
    {-1, LABEL, "Joint Name", {4, 7, 48, 12}},
    {1025, EDIT, "", {50, 3, 100, 12}},
    {-1, LABEL, "Primary OD", {4, 22, 48, 12}},
    {1000, COMBO, "", {50, 18, 83, 55}},
    {1023, LABEL, "Primary Wall", {4, 37, 48, 12}},
    {1026, COMBO, "", {50, 33, 83, 55}},
    {-1, LABEL, "Notched OD", {4, 51, 48, 12}},
    {1001, COMBO, "", {50, 47, 83, 55}},
    {1023, LABEL, "Notched Wall", {4, 65, 48, 12}},
    {1002, COMBO, "", {50, 62, 83, 55}},
    {-1, LABEL, "Notched Angle", {4, 80, 48, 12}},
    {1004, EDIT, "45", {60, 77, 30, 12}},
    {-1, LABEL, "Lateral Offset", {4, 94, 48, 12}},
    {1003, EDIT, "0", {60, 91, 40, 12}},
    {1208, LABEL, "in", {138, 22, 15, 8}},
    {1204, LABEL, "in", {138, 36, 15, 8}},
    {1205, LABEL, "in", {138, 51, 15, 8}},
    {1206, LABEL, "in", {138, 65, 15, 8}},
    {-1, LABEL, "deg", {94, 80, 14, 8}},
    {1207, LABEL, "in", {104, 91, 15, 8}},
    {-1, GROUP, "Joint Construction", {4, 109, 134, 80}},
    {-1, LABEL, "Primary pipe bevel type", {12, 118, 90, 12}},
    {1027, LIST, "", {12, 127, 120, 55}},
    {-1, LABEL, "Notched pipe bevel type", {12, 146, 90, 12}},
    {1028, LIST, "", {12, 155, 120, 55}},
};

std::string classOf(HWND control)
{
    char text[64] = {};
    GetClassNameA(control, text, sizeof text);
    return text;
}

void expectLayout(const char* name, const std::vector<Row>& rows)
{
    SCOPED_TRACE(name);
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 700, nullptr, nullptr, nullptr, nullptr);
    HWND dialog = CreateDialogParamA(nullptr, name, parent, &quietProc, 0);
    ASSERT_NE(dialog, nullptr);
    RECT box{0, 0, 154, 300};
    MapDialogRect(dialog, &box);
    RECT client{};
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right - client.left, box.right);
    EXPECT_EQ(client.bottom - client.top, box.bottom);

    HWND control = GetWindow(dialog, GW_CHILD);
    for (size_t i = 0; i < rows.size(); ++i, control = GetWindow(control, GW_HWNDNEXT)) {
        const Row& r = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i << " " << r.text);
        ASSERT_NE(control, nullptr);
        const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
        switch (r.kind) {
        case LABEL:
            EXPECT_EQ(classOf(control), "Static");
            break;
        case EDIT:
            EXPECT_EQ(classOf(control), "Edit");
            EXPECT_EQ(style & (WS_BORDER | WS_TABSTOP), static_cast<DWORD>(WS_BORDER | WS_TABSTOP));
            break;
        case COMBO:
            EXPECT_EQ(classOf(control), "ComboBox");
            EXPECT_EQ(style & 0x3, static_cast<DWORD>(CBS_DROPDOWN));
            EXPECT_EQ(style & (CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP),
                      static_cast<DWORD>(CBS_SORT | CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP));
            break;
        case LIST:
            EXPECT_EQ(classOf(control), "ComboBox");
            EXPECT_EQ(style & 0x3, static_cast<DWORD>(CBS_DROPDOWNLIST));
            EXPECT_EQ(style & (WS_VSCROLL | WS_TABSTOP), static_cast<DWORD>(WS_VSCROLL | WS_TABSTOP));
            break;
        case GROUP:
            EXPECT_EQ(classOf(control), "Button");
            EXPECT_EQ(style & 0xF, static_cast<DWORD>(BS_GROUPBOX));
            break;
        }
        if (r.id != -1) {
            EXPECT_EQ(GetDlgCtrlID(control), r.id);
        }
        char text[64] = {};
        GetWindowTextA(control, text, sizeof text);
        EXPECT_STREQ(text, r.text);

        RECT want{r.place[0], r.place[1], r.place[0] + r.place[2], r.place[1] + r.place[3]};
        MapDialogRect(dialog, &want);
        RECT placed{};
        GetWindowRect(control, &placed);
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

}  // namespace

TEST(BranchDialogs, BothOpenWithTheirSpecifiedLayout)
{
    resources_register();
    expectLayout("IDD_DLG_BRANCH", BRANCH_ROWS);
    expectLayout("IDD_DLG_INTERFERENCE", INTERFERENCE_ROWS);
}
