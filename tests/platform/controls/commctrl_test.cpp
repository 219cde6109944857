// Toolbar, status bar, tab control, trackbar and up-down, each on a parent
// window that records what the control tells it.
#include "platform/win.h"
#include "platform/window/internal_window.h"
#include "platform/resource_registry.h"
#include "platform/testing/harness.h"
#include "platform/testing/shell_driving.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSlider>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// One message the parent window got, with what must be read while it is being handled. Pointers in
// lParam are kept as numbers only: the structures behind them belong to the sender and may be gone
// once the call returns.
struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT code = 0;           // WM_NOTIFY
    int position = 0;        // WM_VSCROLL from a trackbar: its position when it spoke
    NMUPDOWN updown{};       // UDN_DELTAPOS
};
// Global because parentProc is a plain function with no object to keep state in. SetUp resets both
// this and deltaAnswer, so tests do not see each other's messages or answers.
std::vector<Heard> heard;
LRESULT deltaAnswer = 0;
const char* tooltipTexts[] = {"Units in inches", "Units in millimeters"};

// Records commands, scrolls and notifications before answering them, and passes the rest to the
// default procedure. Two notifications get a real answer: a tooltip request is filled in, and an
// up-down's question gets deltaAnswer, which a test may set beforehand.
LRESULT parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        heard.push_back({message, wParam, lParam});
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        Heard h{message, wParam, lParam};
        // Asks the trackbar for its position while its message is still being handled, so a test
        // can tell whether the control had already moved when it spoke.
        h.position = static_cast<int>(SendMessageA(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
        heard.push_back(h);
        return 0;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        Heard h{message, wParam, lParam};
        h.code = header->code;
        // Copied by value, since the cast is valid only for this code and the structure only
        // during the call.
        if (header->code == UDN_DELTAPOS)
            h.updown = *reinterpret_cast<NMUPDOWN*>(lParam);
        heard.push_back(h);
        if (header->code == TTN_NEEDTEXTA) {
            // As the frame does: the instance and a text pointer both set.
            auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
            info->hinst = reinterpret_cast<HINSTANCE>(0x400000);
            // The two ids index tooltipTexts directly: 2022 gives 0 and 2023 gives 1. An id
            // outside the handled ones leaves lpszText untouched, though hinst is set and the
            // answer is still 1.
            if (header->idFrom == 2022 || header->idFrom == 2023)
                info->lpszText = const_cast<char*>(tooltipTexts[header->idFrom - 2022]);
            if (header->idFrom == 2030)  // a string resource number instead of text
                info->lpszText = const_cast<LPSTR>(MAKEINTRESOURCEA(77));
            return 1;
        }
        if (header->code == UDN_DELTAPOS)
            return deltaAnswer;
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

class CommonControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        heard.clear();
        deltaAnswer = 0;
        WNDCLASSA wc{};
        wc.lpfnWndProc = parentProc;
        wc.lpszClassName = "ccparent";
        ASSERT_NE(RegisterClassA(&wc), 0);
        parent = CreateWindowExA(0, "ccparent", "", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                                 nullptr, nullptr);
        ShowWindow(parent, SW_SHOW);
    }
    void TearDown() override { DestroyWindow(parent); }

    // A child window's id travels in the menu parameter. Going through intptr_t first widens the
    // int to pointer size before the cast.
    HWND child(const char* cls, DWORD style, int id, int x = 0, int y = 0, int cx = 100, int cy = 30)
    {
        return CreateWindowExA(0, cls, nullptr, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    }

    // Returns the recorded messages of one kind, oldest first, but empties the whole record, other
    // kinds included. Each call therefore covers only what came since the last one, and messages
    // of another kind wanted later must be taken first.
    std::vector<Heard> take(UINT message)
    {
        std::vector<Heard> matching;
        for (const Heard& h : heard)
            if (h.message == message)
                matching.push_back(h);
        heard.clear();
        return matching;
    }

    HWND parent = nullptr;
};

// Value-initialised, so the fields not given here, such as the user data and the string, are zero.
TBBUTTON button(int image, int command, BYTE state, BYTE style)
{
    TBBUTTON b{};
    b.iBitmap = image;
    b.idCommand = command;
    b.fsState = state;
    b.fsStyle = style;
    return b;
}
}  // namespace

TEST_F(CommonControls, ToolbarCheckGroupsStatesAndClicks)
{
    HWND toolbar = child(TOOLBARCLASSNAMEA, TBSTYLE_TOOLTIPS, 44);
    ASSERT_NE(toolbar, nullptr);
    // Tells the toolbar the size of the caller's TBBUTTON, which it has to know before it can walk
    // the array in TB_ADDBUTTONS.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The two check group buttons start with state 0, without TBSTATE_ENABLED, so the first click
    // below meets a disabled button. The separator has command 0 but still counts as a button.
    const TBBUTTON buttons[] = {
        button(0, 2003, TBSTATE_ENABLED, TBSTYLE_BUTTON),
        button(0, 0, 0, TBSTYLE_SEP),
        button(4, 2022, 0, TBSTYLE_CHECKGROUP),
        button(5, 2023, 0, TBSTYLE_CHECKGROUP),
        button(10, 2037, TBSTATE_ENABLED, TBSTYLE_BUTTON),
    };
    ASSERT_TRUE(SendMessageA(toolbar, TB_ADDBUTTONSA, 5, reinterpret_cast<LPARAM>(buttons)));
    EXPECT_EQ(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0), 5);

    // A disabled button does nothing; an enabled one tells the parent.
    tubrix_test::clickToolbarButton(toolbar, 2022);
    EXPECT_TRUE(take(WM_COMMAND).empty());
    SendMessageA(toolbar, TB_ENABLEBUTTON, 2022, TRUE);
    SendMessageA(toolbar, TB_ENABLEBUTTON, 2023, TRUE);
    tubrix_test::clickToolbarButton(toolbar, 2022);
    auto commands = take(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 2022u);
    EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(toolbar));
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 2022, 0));

    // The group is exclusive, for clicks and for the program's checks; a
    // checked group button stays in when clicked again.
    tubrix_test::clickToolbarButton(toolbar, 2023);
    EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 2022, 0));
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 2023, 0));
    tubrix_test::clickToolbarButton(toolbar, 2023);
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 2023, 0));
    // Both clicks on 2023 count, including the one that changed nothing because the button was
    // already in: a click notifies whether or not the check moves.
    EXPECT_EQ(take(WM_COMMAND).size(), 2u);
    SendMessageA(toolbar, TB_CHECKBUTTON, 2022, TRUE);
    EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, 2023, 0));
    // Releasing both is the program's right (the last joint closed).
    SendMessageA(toolbar, TB_CHECKBUTTON, 2022, FALSE);
    // The whole state is compared, so this also shows that the checked bit is gone and that
    // enabling survived the changes of check.
    EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 2022, 0), TBSTATE_ENABLED);
    EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 2023, 0), TBSTATE_ENABLED);

    // A plain button pressed by the program stays pressed through a click.
    SendMessageA(toolbar, TB_PRESSBUTTON, 2037, TRUE);
    tubrix_test::clickToolbarButton(toolbar, 2037);
    EXPECT_TRUE(SendMessageA(toolbar, TB_ISBUTTONPRESSED, 2037, 0));
    // This is the click alone. The record was last emptied before the program's checks and its
    // press, so a WM_COMMAND from any of those would make the count larger.
    EXPECT_EQ(take(WM_COMMAND).size(), 1u);
    SendMessageA(toolbar, TB_PRESSBUTTON, 2037, FALSE);
    EXPECT_FALSE(SendMessageA(toolbar, TB_ISBUTTONPRESSED, 2037, 0));
    // -1 marks an unknown command; 0 would be the valid state of a disabled, released button.
    EXPECT_EQ(SendMessageA(toolbar, TB_GETSTATE, 9999, 0), -1);
    EXPECT_FALSE(SendMessageA(toolbar, TB_ENABLEBUTTON, 9999, TRUE));
}

TEST_F(CommonControls, ToolbarTooltipsComeFromTheParent)
{
    HWND toolbar = child(TOOLBARCLASSNAMEA, TBSTYLE_TOOLTIPS, 44);
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    const TBBUTTON buttons[] = {button(4, 2022, TBSTATE_ENABLED, TBSTYLE_CHECKGROUP),
                                button(6, 2020, TBSTATE_ENABLED, TBSTYLE_BUTTON),
                                button(12, 2030, TBSTATE_ENABLED, TBSTYLE_BUTTON)};
    SendMessageA(toolbar, TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(buttons));
    static const char help[] = "Help";
    // Registered under the instance the parent puts into hinst and the number it puts into
    // lpszText for 2030, so the toolbar must notice that the pointer is really a resource number
    // and look the string up.
    tubrix_platform::registerResource(reinterpret_cast<HINSTANCE>(0x400000), tubrix_platform::ResourceKind::String,
                                      tubrix_platform::ResourceId::of(MAKEINTRESOURCEA(77)), help);
    EXPECT_EQ(tubrix_test::toolbarTooltip(toolbar, 2030), "Help");
    // Discards the request made for 2030, so that the next count covers button 2022 alone.
    take(WM_NOTIFY);
    EXPECT_EQ(tubrix_test::toolbarTooltip(toolbar, 2022), "Units in inches");
    auto notes = take(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, TTN_NEEDTEXTA);
    // Comparing with the plain number as well pins the header's constant, which the line above
    // would accept whatever its value.
    EXPECT_EQ(notes[0].code, static_cast<UINT>(-520));
    // An id the parent does not know leaves the text unset.
    EXPECT_EQ(tubrix_test::toolbarTooltip(toolbar, 2020), "");
    // The parent was asked here too; it just had no text to give. That differs from the toolbar
    // below, which never asks.
    EXPECT_EQ(take(WM_NOTIFY).size(), 1u);

    // Without the tooltip style nobody is asked.
    HWND quiet = child(TOOLBARCLASSNAMEA, 0, 45);
    SendMessageA(quiet, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(buttons));
    EXPECT_EQ(tubrix_test::toolbarTooltip(quiet, 2022), "");
    EXPECT_TRUE(take(WM_NOTIFY).empty());
}

TEST_F(CommonControls, StatusBarPartsTextsAndDocking)
{
    HWND bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, "", parent, 55);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetDlgCtrlID(bar), 55);
    // Right edges of the parts in client coordinates, not widths: the second part runs from 348 to
    // 516 and the third from there to the end.
    const int edges[] = {348, 516, -1};
    EXPECT_TRUE(SendMessageA(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
    int back[3] = {};
    EXPECT_EQ(SendMessageA(bar, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(back)), 3);
    EXPECT_EQ(back[1], 516);

    SendMessageA(bar, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("x 12.5 y 3"));
    // The length is in the low word of the answer and the part's drawing style in the high word,
    // so only the low word is compared. "x 12.5 y 3" has 10 characters.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessageA(bar, SB_GETTEXTLENGTHA, 1, 0))), 10);
    char text[64] = "";
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(SendMessageA(bar, SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(text)))), 10);
    EXPECT_STREQ(text, "x 12.5 y 3");
    EXPECT_EQ(SendMessageA(bar, SB_GETTEXTLENGTHA, 0, 0), 0);
    // Three parts have the indexes 0 to 2, so 3 is the first one refused.
    EXPECT_FALSE(SendMessageA(bar, SB_SETTEXTA, 3, reinterpret_cast<LPARAM>("no such part")));

    // WM_SIZE (0, 0) docks it along the bottom of the parent, whatever its size.
    MoveWindow(parent, 0, 0, 500, 300, TRUE);
    // The bar does not get its new place from MoveWindow on the parent here; this message makes it
    // measure the parent again. The expectations then compare with the new client area, not with
    // fixed numbers.
    SendMessageA(bar, WM_SIZE, 0, 0);
    RECT client{};
    GetClientRect(parent, &client);
    RECT r = tubrix_test::info(bar).rect;
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, client.right);
    EXPECT_EQ(r.bottom, client.bottom);
    EXPECT_GT(r.bottom - r.top, 0);
}

// Part edges are client coordinates and only -1 runs to the end: on a bar
// narrower than the parts ask for, a part whose edge lies left of it is
// empty and its text shows nowhere, not under the other parts.
TEST_F(CommonControls, AStatusPartWhoseEdgeLiesLeftOfTheBarIsEmpty)
{
    HWND bar = CreateStatusWindowA(WS_CHILD | WS_VISIBLE, "", parent, 55);
    ASSERT_NE(bar, nullptr);
    SendMessageA(bar, WM_SIZE, 0, 0);
    RECT client{};
    GetClientRect(bar, &client);
    // The first edge lies 60 pixels left of the bar, as when a program subtracts fixed widths from
    // a narrow window. The second is taken from the bar's real width, so the test does not depend
    // on the size of the window frame.
    const int edges[] = {-60, client.right - 40, -1};
    ASSERT_TRUE(SendMessageA(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges)));
    SendMessageA(bar, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("Invalid Setting: WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    // Part 0 shrinks to nothing at 0 instead of running from 0 to -60, and part 1 then starts at 0
    // because that is where its neighbour ends.
    const int expected[3][2] = {{0, 0}, {0, client.right - 40}, {client.right - 40, client.right}};
    for (int part = 0; part < 3; ++part) {
        RECT r{};
        ASSERT_TRUE(SendMessageA(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&r)));
        EXPECT_EQ(r.left, expected[part][0]) << "part " << part;
        EXPECT_EQ(r.right, expected[part][1]) << "part " << part;
    }
    tubrix_test::pump();
    const QImage shown = tubrix_test::pixels(bar);
    // Counts dark pixels over the whole bar, since the long text would spill far beyond its own
    // part. No other part has text, so a single one is enough to fail.
    int ink = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ink += shown.pixelColor(x, y).lightness() < 100;
    EXPECT_EQ(ink, 0) << "the empty part's text shows";
}

TEST_F(CommonControls, TabSelectionNotifiesOnlyForTheUserAndSetCurFocus)
{
    HWND tab = child(WC_TABCONTROLA, WS_CLIPSIBLINGS, 0, 10, 5, 300, 200);
    ASSERT_NE(tab, nullptr);
    const char* names[] = {"prompt", "main", "3D"};
    for (int i = 0; i < 3; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(names[i]);
        // A successful insert returns the index the tab got, here the one asked for.
        EXPECT_EQ(SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)), i);
    }
    EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    // The first tab inserted becomes the selected one, and the parent is not told.
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(take(WM_NOTIFY).empty());

    // TCM_SETCURFOCUS selects and notifies, as a click does; TCM_SETCURSEL is silent.
    SendMessageA(tab, TCM_SETCURFOCUS, 2, 0);
    auto notes = take(WM_NOTIFY);
    // The parent hears twice: once before the change, when the old tab is still selected, and once
    // after it. The size is asserted because the next lines index the vector.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, TCN_SELCHANGING);
    EXPECT_EQ(notes[1].code, TCN_SELCHANGE);
    EXPECT_EQ(notes[1].code, static_cast<UINT>(-551));
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURSEL, 0, 0), 2);
    // TCM_SETCURSEL returns the selection it replaces, so 2 is the tab chosen before and not a
    // failure.
    EXPECT_EQ(SendMessageA(tab, TCM_SETCURSEL, 0, 0), 2);
    EXPECT_TRUE(take(WM_NOTIFY).empty());
    tubrix_test::clickTab(tab, 1);
    notes = take(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].code, TCN_SELCHANGE);
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURFOCUS, 0, 0), 1);
    tubrix_test::clickTab(tab, 1);  // the tab already in front
    EXPECT_TRUE(take(WM_NOTIFY).empty());

    char text[16] = "";
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // The size counts the terminator: 3 is just enough for "3D".
    item.cchTextMax = 3;
    ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMA, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, "3D");
    item.cchTextMax = sizeof text;
    item.pszText = const_cast<char*>("branch");
    SendMessageA(tab, TCM_SETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    // The same structure serves both directions. For the set it pointed at the new name; it must
    // point at the writable buffer again before the get, which writes through it.
    item.pszText = text;
    SendMessageA(tab, TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "branch");

    // Refusals are reported; deleting the tab in front leaves none selected.
    EXPECT_EQ(SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_FALSE(SendMessageA(tab, TCM_DELETEITEM, 7, 0));
    // Tab 1 is the one clicked last, so this removes the selected tab. Neither neighbour takes its
    // place: the focus index becomes -1 and two tabs remain.
    EXPECT_TRUE(SendMessageA(tab, TCM_DELETEITEM, 1, 0));
    EXPECT_EQ(SendMessageA(tab, TCM_GETCURFOCUS, 0, 0), -1);
    EXPECT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 2);

    // The display area lies inside the control; TRUE gives the control back.
    RECT r{10, 5, 310, 205};
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    // The top moves in by more than 10 pixels because the row of tabs takes its height from it.
    // The exact margins depend on font and style, so only the direction and a least amount are
    // checked.
    EXPECT_GT(r.top, 5 + 10);
    EXPECT_GT(r.left, 10);
    EXPECT_LT(r.right, 310);
    SendMessageA(tab, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    // The reverse conversion must undo the first exactly, so the program can size a tab control
    // around a page.
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.right, 310);
}

TEST_F(CommonControls, TrackbarHasMovedByOneBeforeItNotifies)
{
    HWND trackbar = child(TRACKBAR_CLASSA, TBS_VERT | TBS_NOTICKS, 0, 10, 30, 30, 100);
    ASSERT_NE(trackbar, nullptr);
    SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    // The message returns the page size it replaces: 1000 / 5 = 200, which happens to equal the
    // new one.
    EXPECT_EQ(SendMessageA(trackbar, TBM_SETPAGESIZE, 0, 200), 200);  // previously a fifth of the range
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 500);
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETPOS, 0, 0), 500);
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 5000);  // clamped to the range
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETPOS, 0, 0), 1000);
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 500);
    EXPECT_TRUE(take(WM_VSCROLL).empty());  // the program's changes are not reported

    struct Case {
        int key;
        WORD code;
        int position;
    };
    // The rows build on one another, each starting where the last one ended: 500, 501, 500, 700,
    // 500, 0, 1000. A line is 1 and a page 200. Down and Page Down increase the position, so
    // changing the order of the rows changes the numbers.
    const Case cases[] = {
        {VK_DOWN, TB_LINEDOWN, 501}, {VK_UP, TB_LINEUP, 500}, {VK_NEXT, TB_PAGEDOWN, 700},
        {VK_PRIOR, TB_PAGEUP, 500},  {VK_HOME, TB_TOP, 0},    {VK_END, TB_BOTTOM, 1000},
    };
    tubrix_test::focus(trackbar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tubrix_test::pressKey(c.key);
        auto scrolls = take(WM_VSCROLL);
        // A key press gives two messages: the movement itself and then TB_ENDTRACK, which says
        // that it is over.
        ASSERT_EQ(scrolls.size(), 2u);
        EXPECT_EQ(LOWORD(scrolls[0].wParam), c.code);
        EXPECT_EQ(scrolls[0].position, c.position);  // already moved when it speaks
        EXPECT_EQ(scrolls[0].lParam, reinterpret_cast<LPARAM>(trackbar));
        EXPECT_EQ(LOWORD(scrolls[1].wParam), TB_ENDTRACK);
    }
}

TEST_F(CommonControls, AClickOnTheTrackbarChannelMovesAPageTowardsIt)
{
    HWND trackbar = child(TRACKBAR_CLASSA, TBS_VERT | TBS_NOTICKS, 0, 10, 30, 30, 100);
    SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
    SendMessageA(trackbar, TBM_SETPAGESIZE, 0, 200);
    SendMessageA(trackbar, TBM_SETPOS, TRUE, 500);
    // At 500 of 1000 the thumb sits near the middle of the 100 pixel high bar, so y = 97 is in the
    // channel below it and y = 2, further down, in the channel above.
    tubrix_test::click(trackbar, 15, 97);  // below the thumb: towards the maximum
    tubrix_test::pump();
    auto scrolls = take(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(LOWORD(scrolls[0].wParam), TB_PAGEDOWN);
    // One page from 500, not a jump to the place clicked, which would be close to 1000.
    EXPECT_EQ(scrolls[0].position, 700);
    EXPECT_EQ(LOWORD(scrolls[1].wParam), TB_ENDTRACK);
    tubrix_test::click(trackbar, 15, 2);
    tubrix_test::pump();
    scrolls = take(WM_VSCROLL);
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(LOWORD(scrolls[0].wParam), TB_PAGEUP);
    EXPECT_EQ(scrolls[0].position, 500);
}

TEST_F(CommonControls, TrackbarPlacesItsBuddiesAtItsEnds)
{
    HWND trackbar = child(TRACKBAR_CLASSA, TBS_VERT | TBS_NOTICKS, 0, 10, 30, 30, 100);
    HWND above = child("ccparent", 0, 0, 0, 0, 35, 18);
    HWND below = child("ccparent", 0, 0, 0, 0, 35, 18);
    // The wParam picks the end: TRUE is the top of a vertical bar, FALSE the bottom. The answer is
    // the buddy replaced, so 0 means there was none.
    EXPECT_EQ(SendMessageA(trackbar, TBM_SETBUDDY, TRUE, reinterpret_cast<LPARAM>(above)), 0);
    SendMessageA(trackbar, TBM_SETBUDDY, FALSE, reinterpret_cast<LPARAM>(below));
    EXPECT_EQ(SendMessageA(trackbar, TBM_GETBUDDY, TRUE, 0), reinterpret_cast<LRESULT>(above));
    RECT a = tubrix_test::info(above).rect, b = tubrix_test::info(below).rect;
    // The trackbar covers y from 30 to 130 and x from 10 to 40. The upper buddy must end at 30 and
    // the lower begin at 130, both centred on x = 25; the buddies keep their own size, and one
    // pixel is allowed for halving the odd width 35.
    EXPECT_EQ(a.bottom, 30);
    EXPECT_EQ(b.top, 130);
    EXPECT_EQ(a.right - a.left, 35);
    // Centred on the trackbar.
    EXPECT_LE(std::abs((a.left + a.right) / 2 - 25), 1);
    // They follow the trackbar when it moves.
    MoveWindow(trackbar, 10, 180, 30, 100, TRUE);
    // Nobody moves the buddies here. With the trackbar now covering 180 to 280 they have to be
    // touching its new ends.
    EXPECT_EQ(tubrix_test::info(above).rect.bottom, 180);
    EXPECT_EQ(tubrix_test::info(below).rect.top, 280);
}

TEST_F(CommonControls, TrackbarLooksAsTheStyleDrawsASliderInEveryState)
{
    // Each is drawn over the same many-coloured ground, so any difference in
    // how the style's pictures are blended shows.
    QImage ground(60, 130, QImage::Format_RGB32);
    for (int y = 0; y < ground.height(); ++y)
        for (int x = 0; x < ground.width(); ++x)
            ground.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * 5 + y * 91) & 255, (x * y) & 255));
    struct Case {
        DWORD style;
        int position;
        bool enabled;
    };
    const Case cases[] = {
        {TBS_VERT, 0, true},      {TBS_VERT, 1, true}, {TBS_VERT, 500, true},  {TBS_VERT, 1000, true},
        {TBS_VERT, 333, false},   {0, 0, true},        {0, 700, true},         {0, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " " << c.position << " " << c.enabled);
        const bool vertical = c.style & TBS_VERT;
        HWND trackbar = vertical ? child(TRACKBAR_CLASSA, c.style | TBS_NOTICKS, 0, 10, 30, 30, 100)
                                 : child(TRACKBAR_CLASSA, c.style | TBS_NOTICKS, 0, 10, 30, 100, 30);
        SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 1000));
        SendMessageA(trackbar, TBM_SETPOS, TRUE, c.position);
        EnableWindow(trackbar, c.enabled);
        QWidget* ours = tubrix_platform::findWindow(trackbar)->widget;
        ASSERT_NE(ours, nullptr);
        // The reference is a plain QSlider under the same parent, so it inherits the same palette
        // and font, and it gets the same range, value, enabled state and geometry. What is left to
        // differ is the way the trackbar draws itself.
        QSlider slider(vertical ? Qt::Vertical : Qt::Horizontal, ours->parentWidget());
        // A vertical QSlider has its maximum at the top, a vertical trackbar its minimum; without
        // the inversion, position 0 would be drawn at opposite ends.
        slider.setInvertedAppearance(vertical);
        slider.setRange(0, 1000);
        slider.setValue(c.position);
        slider.setEnabled(c.enabled);
        slider.setGeometry(ours->geometry());
        QImage drawn = ground, expected = ground;
        // Empty render flags leave out the window background, which would otherwise paint over the
        // ground and hide a difference in blending. Both drawings start from their own copy of the
        // same ground.
        ours->render(&drawn, QPoint(5, 5), QRegion(), QWidget::RenderFlags());
        slider.render(&expected, QPoint(5, 5), QRegion(), QWidget::RenderFlags());
        // Guards the comparison below, which would also hold if neither widget had drawn anything.
        EXPECT_NE(drawn, ground);
        EXPECT_EQ(drawn, expected);
        // The next case puts its trackbar in the same place, so this one has to go first.
        DestroyWindow(trackbar);
    }
}

TEST_F(CommonControls, UpDownAsksBeforeItMoves)
{
    HWND edit = child("ccparent", 0, 1007, 50, 50, 60, 20);
    // The last three arguments are upper limit 20, lower limit 1 and start position 1, so the
    // control begins at its lower end.
    HWND updown = CreateUpDownControl(WS_CHILD | WS_VISIBLE | WS_BORDER, 110, 50, 16, 20, parent, 1009, nullptr,
                                      edit, 20, 1, 1);
    ASSERT_NE(updown, nullptr);
    EXPECT_EQ(SendMessageA(updown, UDM_GETPOS, 0, 0), 1);
    EXPECT_EQ(SendMessageA(updown, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(edit));

    tubrix_test::clickUpDown(updown, true);
    auto notes = take(WM_NOTIFY);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].code, UDN_DELTAPOS);
    EXPECT_EQ(notes[0].updown.hdr.idFrom, 1009u);
    // The notification carries the position before the step, 1, and the step wanted, +1. The
    // control is at 2 only after the parent has answered 0.
    EXPECT_EQ(notes[0].updown.iPos, 1);
    EXPECT_EQ(notes[0].updown.iDelta, 1);
    EXPECT_EQ(SendMessageA(updown, UDM_GETPOS, 0, 0), 2);

    deltaAnswer = 1;  // refused: it stays
    tubrix_test::clickUpDown(updown, true);
    EXPECT_EQ(SendMessageA(updown, UDM_GETPOS, 0, 0), 2);
    deltaAnswer = 0;
    tubrix_test::clickUpDown(updown, false);
    tubrix_test::clickUpDown(updown, false);  // at the lower end: nothing to ask
    EXPECT_EQ(SendMessageA(updown, UDM_GETPOS, 0, 0), 1);
    notes = take(WM_NOTIFY);
    // The record was last emptied after the first click. Since then the refused step up and the
    // step from 2 to 1 have each asked once, and the click at the lower end has not.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].updown.iDelta, -1);
}
