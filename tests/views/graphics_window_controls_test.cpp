/*
 * Checks the controls beside the preview: two vertical trackbars with a label at each end, the
 * Shift button, and the font they share with the tabs. The first tests look at the windows as
 * created, the later ones at which controls a tab shows and how trackbar input reaches the joint's
 * view records. A trackbar writes to the record of the tab in front, so the tests choose a tab
 * before they send input. Templates on tabs 1 to 3 use records 2 to 4, and the 3D tab uses record
 * 0.
 */
#include "preview_fixture.h"

#include "app/common/frame_windows.h"
#include "platform/testing/harness.h"
#include "platform/win.h"
#include "views/graphics_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

int range_min(HWND bar) { return static_cast<int>(SendMessageA(bar, TBM_GETRANGEMIN, 0, 0)); }
int range_max(HWND bar) { return static_cast<int>(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0)); }
int position(HWND bar) { return static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0)); }
HFONT font_of(HWND window) { return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)); }

// The text in what is added to each failure, since one call checks four edges and runs for several
// windows.
void expect_rect(HWND window, RECT expected, const char* what)
{
    const RECT r = tubrix_test::info(window).rect;
    EXPECT_EQ(r.left, expected.left) << what;
    EXPECT_EQ(r.top, expected.top) << what;
    EXPECT_EQ(r.right, expected.right) << what;
    EXPECT_EQ(r.bottom, expected.bottom) << what;
}

TEST_F(PreviewTest, GraphicsWindowCarriesTrackbarsLabelsAndShift)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    struct Bar {
        HWND bar, above, below;
        int id, y;
        const char *aboveText, *belowText;
    };
    // Both bars are 30 wide and 100 high. Zoom covers 30 to 130 and explode 180 to 280, which
    // leaves room between them for the lower label of one and the upper label of the other, with
    // Shift below at 310.
    const Bar bars[] = {
        {joint->hwndZoom, joint->hwndZoomIn, joint->hwndZoomOut, 1, 30, "in", "out"},
        {joint->hwndExplode, joint->hwndExplodeAsm, joint->hwndExplodeExp, 2, 180, "asm", "exp"},
    };
    for (const Bar& b : bars) {
        ASSERT_NE(b.bar, nullptr) << b.id;
        const tubrix_test::WindowInfo bar = tubrix_test::info(b.bar);
        EXPECT_EQ(bar.className, "msctls_trackbar32");
        EXPECT_EQ(bar.text, "Trackbar Control");
        EXPECT_EQ(bar.id, b.id);
        EXPECT_EQ(bar.parent, joint->hwndGraphics);
        // Only the two style bits that matter are compared, so other window styles may change
        // without failing the test.
        EXPECT_EQ(bar.style & (TBS_VERT | TBS_NOTICKS), TBS_VERT | TBS_NOTICKS);
        expect_rect(b.bar, {10, b.y, 40, b.y + 100}, b.aboveText);
        EXPECT_EQ(range_min(b.bar), 0);
        EXPECT_EQ(range_max(b.bar), 1000);
        EXPECT_EQ(SendMessageA(b.bar, TBM_GETPAGESIZE, 0, 0), 200);
        // TRUE asks a vertical trackbar for the buddy above it, FALSE for the one below. As
        // buddies, the labels are placed by the trackbar, so their size is checked here and not
        // their exact position.
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(b.bar, TBM_GETBUDDY, TRUE, 0)), b.above);
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(b.bar, TBM_GETBUDDY, FALSE, 0)), b.below);
        for (auto [label, text] : {std::pair{b.above, b.aboveText}, std::pair{b.below, b.belowText}}) {
            const tubrix_test::WindowInfo l = tubrix_test::info(label);
            EXPECT_EQ(l.className, "Static") << text;
            EXPECT_EQ(l.text, text);
            EXPECT_TRUE(l.style & SS_CENTER) << text;
            EXPECT_EQ(l.rect.right - l.rect.left, 35) << text;
            EXPECT_EQ(l.rect.bottom - l.rect.top, 18) << text;
            EXPECT_EQ(font_of(label), tabFont) << text;
        }
    }
    // The label above a trackbar ends where the trackbar begins.
    EXPECT_LE(tubrix_test::info(joint->hwndZoomIn).rect.bottom, 30);
    // The zoom bar starts at 30 and is 100 high, so the label below it may begin at 130 at the
    // earliest.
    EXPECT_GE(tubrix_test::info(joint->hwndZoomOut).rect.top, 130);

    ASSERT_NE(joint->hwndShift, nullptr);
    const tubrix_test::WindowInfo shift = tubrix_test::info(joint->hwndShift);
    EXPECT_EQ(shift.className, "Button");
    EXPECT_EQ(shift.text, "Shift");
    EXPECT_EQ(shift.id, 3);
    EXPECT_EQ(shift.style & (BS_PUSHLIKE | BS_CHECKBOX), BS_PUSHLIKE | BS_CHECKBOX);
    expect_rect(joint->hwndShift, {1, 310, 37, 334}, "Shift");
    // Shift starts out hidden; a paint of the 3D tab shows it.
    EXPECT_FALSE(shift.visible);
    EXPECT_EQ(font_of(joint->hwndShift), tabFont);
    EXPECT_EQ(font_of(joint->hwndTabs), tabFont);
}

// The preview overlaps the tab control's page: it must be above it, or the
// template drawn in it never shows on screen.
TEST_F(PreviewTest, GraphicsWindowLiesAboveTheTabControl)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    // The order runs from the topmost window down, so a smaller index means nearer to the viewer.
    const std::vector<HWND> order = tubrix_test::children(joint->hwndChild);
    const auto graphics = std::find(order.begin(), order.end(), joint->hwndGraphics);
    const auto tabs = std::find(order.begin(), order.end(), joint->hwndTabs);
    ASSERT_NE(graphics, order.end());
    // Without this check a missing tab control would get the index past the end, and the
    // comparison below would pass for the wrong reason.
    ASSERT_NE(tabs, order.end());
    EXPECT_LT(graphics - order.begin(), tabs - order.begin());
}

TEST_F(PreviewTest, TabFontIsMadeOnceAtTenPoints)
{
    JointWindow* a = openJoint("A");
    JointWindow* b = openJoint("B");
    ASSERT_TRUE(a && b);
    ASSERT_NE(tabFont, nullptr);
    // Asking again must return the same handle. Both joints share the one font, so neither may
    // delete it when it closes.
    EXPECT_EQ(tabfont_get(), tabFont);
    EXPECT_EQ(font_of(a->hwndTabs), font_of(b->hwndTabs));
    LOGFONTA font{};
    ASSERT_GT(GetObjectA(tabFont, sizeof font, &font), 0);
    HDC dc = GetDC(frameWindow);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(frameWindow, dc);
    // A negative height asks for the character height without the internal leading, which is how
    // point sizes are converted. At 96 dots per inch, 10 points give 960 / 72, rounded to 13, so
    // lfHeight is -13.
    EXPECT_EQ(font.lfHeight, -MulDiv(10, dpi, 72));
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_EQ(font.lfWidth, 0);
}

TEST_F(PreviewTest, EachTabShowsItsOwnControls)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    // Record 0 belongs to the 3D tab. The two values differ, so a bar that showed the other one's
    // number would be noticed.
    joint->views[0].zoom = 321;
    joint->views[0].explode = 123;

    struct Case {
        const char* what;
        bool threeD;
        int canExplode;
        bool zoom, explode, shift;
    };
    // The order of the rows matters: the second must hide the explode controls that the first has
    // shown, and the prompt must then hide all the rest.
    const Case cases[] = {
        {"3D, explodable", true, 1, true, true, true},
        {"3D, not explodable", true, 0, true, false, true},
        {"prompt", false, 1, false, false, false},
    };
    for (const Case& c : cases) {
        // Set before the tab is shown, because the paint decides from it whether the explode
        // controls appear.
        module.canExplode = c.canExplode;
        if (c.threeD)
            show3D(joint);
        else
            showTab(joint, 0);
        for (HWND w : {joint->hwndZoom, joint->hwndZoomIn, joint->hwndZoomOut})
            EXPECT_EQ(IsWindowVisible(w) != 0, c.zoom) << c.what;
        for (HWND w : {joint->hwndExplode, joint->hwndExplodeAsm, joint->hwndExplodeExp})
            EXPECT_EQ(IsWindowVisible(w) != 0, c.explode) << c.what;
        EXPECT_EQ(IsWindowVisible(joint->hwndShift) != 0, c.shift) << c.what;
        if (c.threeD) {
            EXPECT_EQ(position(joint->hwndZoom), 321) << c.what;
            // The explode position is compared only where the bar is visible.
            if (c.explode) {
                EXPECT_EQ(position(joint->hwndExplode), 123) << c.what;
            }
        }
    }
}

// Arrow keys on a trackbar move its value by ten, held within 0 to 1000,
// into the record of the tab in front.
TEST_F(PreviewTest, TrackbarArrowsMoveTheRecordOfTheTabInFront)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    struct Case {
        int tab;  // 1 to 3 templates, 4 the 3D tab
        bool explode;
        int start;
        int key;
        int record;
        int expected;
    };
    // Down adds ten and Up takes ten away. 995 would become 1005 and is held at 1000, 5 would
    // become -5 and is held at 0, while 990 and 10 land exactly on the limits.
    const Case cases[] = {
        {1, false, 995, VK_DOWN, 2, 1000}, {2, false, 5, VK_UP, 3, 0},     {3, false, 500, VK_DOWN, 4, 510},
        {2, false, 10, VK_UP, 3, 0},       {1, false, 990, VK_DOWN, 2, 1000}, {4, false, 400, VK_UP, 0, 390},
        {4, true, 0, VK_UP, 0, 0},         {4, true, 989, VK_DOWN, 0, 999},
    };
    for (const Case& c : cases) {
        showTab(joint, c.tab);
        HWND bar = c.explode ? joint->hwndExplode : joint->hwndZoom;
        ShowWindow(bar, SW_SHOW);  // a template tab's own paint shows it
        // TBM_SETPOS moves the thumb without notifying the parent, so the record changes only when
        // the key is pressed.
        SendMessageA(bar, TBM_SETPOS, TRUE, c.start);
        // The record's other value is kept for comparison: a zoom step must leave explode alone,
        // and the other way round.
        const int other = c.explode ? joint->views[c.record].zoom : joint->views[c.record].explode;
        // Keys go to the window with the focus, so the bar needs it before the key is pressed.
        tubrix_test::focus(bar);
        tubrix_test::pressKey(c.key);
        const ViewState& v = joint->views[c.record];
        EXPECT_EQ(c.explode ? v.explode : v.zoom, c.expected) << "tab " << c.tab << " from " << c.start;
        EXPECT_EQ(c.explode ? v.zoom : v.explode, other) << "tab " << c.tab;
    }
}

TEST_F(PreviewTest, TrackbarWithoutTabControlIsIgnored)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    DestroyWindow(joint->hwndTabs);
    // The handle is cleared as well as the window destroyed, so the joint itself says that it has
    // no tabs. With no tab in front there is no record to write to.
    joint->hwndTabs = nullptr;
    std::vector<TabRecord> before;
    for (int r = 0; r < JOINT_VIEW_COUNT; ++r)
        before.push_back(tab_record(joint, r));
    // A position of 700 makes a wrongly handled message visible: the drag would store it and the
    // line steps would move a value by ten.
    SendMessageA(joint->hwndZoom, TBM_SETPOS, TRUE, 700);
    for (WORD code : {TB_LINEDOWN, TB_LINEUP, TB_THUMBTRACK})
        SendMessageA(joint->hwndGraphics, WM_VSCROLL, code, reinterpret_cast<LPARAM>(joint->hwndZoom));
    // All records are compared, so a write to a wrong one is caught too.
    for (int r = 0; r < JOINT_VIEW_COUNT; ++r)
        EXPECT_EQ(tab_record(joint, r), before[static_cast<size_t>(r)]) << r;
}

TEST_F(PreviewTest, TrackbarEndOfGestureChangesNothing)
{
    JointWindow* joint = openJoint("A");
    ASSERT_NE(joint, nullptr);
    showTab(joint, 1);
    SendMessageA(joint->hwndZoom, TBM_SETPOS, TRUE, 700);
    SendMessageA(joint->hwndGraphics, WM_VSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(joint->hwndZoom));
    // Tab 1 writes to record 2. The bar stands at 700, yet the record still holds 1000, because
    // the end of a gesture is not taken as a change and asks for no repaint.
    EXPECT_EQ(joint->views[2].zoom, 1000);
    EXPECT_FALSE(tubrix_test::needsPaint(joint->hwndGraphics));
    // A drag reports the position itself.
    SendMessageA(joint->hwndGraphics, WM_VSCROLL, TB_THUMBTRACK, reinterpret_cast<LPARAM>(joint->hwndZoom));
    // The message was sent with a zero high word, so the 700 can only have been read from the
    // trackbar.
    EXPECT_EQ(joint->views[2].zoom, 700);
    EXPECT_TRUE(tubrix_test::needsPaint(joint->hwndGraphics));
}

}  // namespace
