/*
 * Checks how button and static child controls behave when driven by messages and simulated clicks,
 * judged by what their parent window records and by the pixels that come out. The fixture makes a
 * fresh parent and empties the shared message record; a test then adds its controls, acts on them
 * and reads back the WM_COMMAND, WM_DRAWITEM or mouse messages. The record is not emptied within a
 * test, so later expectations count earlier messages too. Drawing and posted messages need a pump
 * before they are checked.
 */
#include "platform/window/internal_window.h"
#include "platform/testing/harness.h"
#include "platform/gdi/recording_window.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace layer_test;

namespace {

class ButtonsAndStatics : public ::testing::Test {
protected:
    // Creating the dialog causes messages of its own, so the queue is pumped first and the record
    // cleared last; in the other order, late ones would count as the test's.
    void SetUp() override
    {
        registerRecorder();
        dialog = makeTop(WS_POPUP | WS_VISIBLE, 400, 300);
        tubrix_test::pump();
        received().clear();
    }
    // Splits the wParam of each WM_COMMAND the dialog got into control id (low word) and
    // notification code (high word), in the order recorded. It only reads the record, so a second
    // call returns the earlier pairs again.
    std::vector<std::pair<int, WORD>> commands()
    {
        std::vector<std::pair<int, WORD>> out;
        for (auto& r : receivedOf(dialog, WM_COMMAND))
            out.emplace_back(LOWORD(r.wParam), HIWORD(r.wParam));
        return out;
    }
    HWND dialog = nullptr;
};

TEST_F(ButtonsAndStatics, SettingTheCheckSendsNoNotification)
{
    HWND box = makeChild(dialog, 1030, 0x50000103, RECT{10, 10, 110, 30}, "BUTTON", "Annotate");
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
    SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
    // Pumping before the check gives a posted notification its chance to show up.
    tubrix_test::pump();
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(tubrix_test::controlState(box)["checked"], "0");
}

TEST_F(ButtonsAndStatics, AnAutomaticCheckBoxTogglesItselfThenNotifies)
{
    HWND box = makeChild(dialog, 1030, 0x50014003, RECT{10, 10, 110, 30}, "BUTTON", "Simplify");
    // -1 is no check state, so the test fails if the handler never runs.
    LRESULT checkSeen = -1;
    // Reads the check from inside the notification, through the control handle in lParam. Reading
    // it after the click could not tell whether the toggle came before or after WM_COMMAND.
    setHandler([&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
        if (m == WM_COMMAND)
            checkSeen = SendMessageA(reinterpret_cast<HWND>(l), BM_GETCHECK, 0, 0);
        return std::nullopt;
    });
    tubrix_test::clickCenter(box);
    EXPECT_EQ(commands(), (std::vector<std::pair<int, WORD>>{{1030, BN_CLICKED}}));
    EXPECT_EQ(checkSeen, static_cast<LRESULT>(BST_CHECKED));
    EXPECT_EQ(GetFocus(), box);
}

TEST_F(ButtonsAndStatics, APushLikeCheckBoxIsCheckedOnlyByTheProgram)
{
    HWND shift = CreateWindowExA(3, "BUTTON", "Shift", WS_CHILD | WS_VISIBLE | BS_CHECKBOX | BS_PUSHLIKE, 1, 10, 36, 24,
                                 dialog, reinterpret_cast<HMENU>(3), nullptr, nullptr);
    tubrix_test::clickCenter(shift);
    EXPECT_EQ(commands(), (std::vector<std::pair<int, WORD>>{{3, BN_CLICKED}}));
    // Without the automatic style a click notifies but leaves the check to the program; the second
    // click below must likewise not clear a check set by message.
    EXPECT_EQ(SendMessageA(shift, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    SendMessageA(shift, BM_SETCHECK, BST_CHECKED, 0);
    tubrix_test::clickCenter(shift);
    EXPECT_EQ(SendMessageA(shift, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(ButtonsAndStatics, PushButtonsNotifyAndADisabledOneStaysSilent)
{
    HWND ok = makeChild(dialog, 1050, 0x50004001, RECT{10, 10, 90, 34}, "BUTTON", "&Open");
    EXPECT_EQ(tubrix_test::controlState(ok)["default"], "1");
    EXPECT_EQ(SendMessageA(ok, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    tubrix_test::clickCenter(ok);
    SendMessageA(ok, BM_CLICK, 0, 0);
    EnableWindow(ok, FALSE);
    tubrix_test::clickCenter(ok);
    SendMessageA(ok, BM_CLICK, 0, 0);
    // Four attempts but two pairs: the mouse click and BM_CLICK while enabled, and nothing from
    // the same two once disabled.
    EXPECT_EQ(commands(), (std::vector<std::pair<int, WORD>>{{1050, BN_CLICKED}, {1050, BN_CLICKED}}));
    // Created disabled: no click either.
    HWND print = makeChild(dialog, 1108, WS_CHILD | WS_VISIBLE | WS_DISABLED, RECT{100, 10, 180, 34}, "BUTTON", "Print");
    tubrix_test::clickCenter(print);
    EXPECT_EQ(commands().size(), 2u);
    EXPECT_FALSE(tubrix_test::info(print).enabled);
}

TEST_F(ButtonsAndStatics, MouseOverPlainStaticsAndGroupBoxesReachesTheDialog)
{
    HWND group = makeChild(dialog, 1250, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, RECT{0, 0, 300, 200}, "BUTTON", "Pictures");
    HWND picture = makeChild(dialog, 2000, 0x5000010E, RECT{20, 20, 80, 80}, "STATIC");
    HWND label = makeChild(dialog, 2100, WS_CHILD | WS_VISIBLE, RECT{20, 100, 120, 120}, "STATIC", "Miter");
    // HTTRANSPARENT sends the mouse on to the window underneath, here the dialog.
    EXPECT_EQ(SendMessageA(label, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessageA(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    EXPECT_EQ(SendMessageA(picture, WM_NCHITTEST, 0, 0), HTCLIENT);

    tubrix_test::click(dialog, 30, 110);  // on the label
    auto downs = receivedOf(dialog, WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The point arrives in the dialog's coordinates, 30, 110, not as the 10, 10 it would be inside
    // the label at 20, 100.
    EXPECT_EQ(GET_X_LPARAM(downs[0].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lParam), 110);

    tubrix_test::click(dialog, 40, 40);  // on the notifying picture
    EXPECT_EQ(commands(), (std::vector<std::pair<int, WORD>>{{2000, STN_CLICKED}}));
    EXPECT_EQ(receivedOf(dialog, WM_LBUTTONDOWN).size(), 1u);

    // The group box was made first and lies on top, yet the real child under a point skips it.
    EXPECT_EQ(RealChildWindowFromPoint(dialog, POINT{40, 40}), picture);
    // 250, 150 is inside the group box but outside the picture and the label. This call passes
    // over the group box and ends at the dialog, while ChildWindowFromPoint returns the group box
    // itself.
    EXPECT_EQ(RealChildWindowFromPoint(dialog, POINT{250, 150}), dialog);
    EXPECT_EQ(ChildWindowFromPoint(dialog, POINT{250, 150}), group);
}

TEST_F(ButtonsAndStatics, OwnerDrawnStaticsAskTheirParentToDraw)
{
    HWND swatch = makeChild(dialog, 1031, WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, RECT{10, 10, 40, 30}, "STATIC");
    tubrix_test::pump();
    auto draws = receivedOf(dialog, WM_DRAWITEM);
    ASSERT_EQ(draws.size(), 1u);
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(draws[0].lParam);
    (void)dis;  // valid only during the call; the id travels in wParam too
    EXPECT_EQ(draws[0].wParam, 1031u);
    EXPECT_TRUE(IsWindow(swatch));
}

TEST_F(ButtonsAndStatics, StaticTextAndBitmapsTheDrawingAreaResolves)
{
    HWND label = makeChild(dialog, 1, WS_CHILD | WS_VISIBLE | SS_CENTER, RECT{0, 0, 80, 20}, "static", "Print B&&W");
    EXPECT_EQ(tubrix_test::text(label), "Print B&&W");
    // The resolver is shared state handed out by reference, so it is put back at the end. The
    // checks in between are EXPECTs, which do not leave the test on failure, so the restore is
    // still reached.
    auto saved = tubrix_platform::bitmapResolver();
    HBITMAP fake = reinterpret_cast<HBITMAP>(0x1234);
    tubrix_platform::bitmapResolver() = [fake](HBITMAP b, QImage& out) {
        if (b != fake)
            return false;
        out = QImage(48, 30, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::red);
        return true;
    };
    HWND picture = makeChild(dialog, 100, WS_CHILD | WS_VISIBLE | SS_BITMAP, RECT{0, 30, 10, 40}, "STATIC");
    EXPECT_EQ(SendMessageA(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(fake)), 0);
    RECT r;
    GetClientRect(picture, &r);
    EXPECT_EQ(r.right, 48);  // the control takes the bitmap's size
    EXPECT_EQ(r.bottom, 30);
    tubrix_test::pump();
    EXPECT_EQ(tubrix_test::backing(picture).pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), reinterpret_cast<LRESULT>(fake));
    tubrix_platform::bitmapResolver() = saved;
}

}  // namespace

// Frames drawn above the controls they hold (first in a dialog's order) show
// only their edges and caption: a black rectangle inside each stays black.
TEST_F(ButtonsAndStatics, FramesAndGroupBoxesLeaveWhatTheyFrameVisible)
{
    struct Row {
        const char* cls;
        DWORD style;
        const char* text;
    };
    const Row rows[] = {
        {"STATIC", WS_CHILD | WS_VISIBLE | SS_ETCHEDFRAME, ""},
        {"STATIC", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, ""},
        {"STATIC", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, ""},
        {"BUTTON", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, "Joint Construction"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.style);
        HWND frame = makeChild(dialog, -1, r.style, RECT{10, 10, 210, 110}, r.cls, r.text);
        HWND inside = makeChild(dialog, 5, WS_CHILD | WS_VISIBLE | SS_BLACKRECT, RECT{20, 40, 200, 100}, "STATIC", "");
        // Raises the frame over the rectangle that was made after it; the flags make the zero
        // position and size ignored.
        SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        tubrix_test::pump();
        const QImage shown = tubrix_test::pixels(dialog);
        // The middle and two points just inside opposite corners of the rectangle (20, 40 to 200,
        // 100). A frame that filled its interior would cover them.
        for (QPoint at : {QPoint(22, 42), QPoint(110, 70), QPoint(198, 98)})
            EXPECT_EQ(shown.pixelColor(at), QColor(Qt::black)) << at.x() << "," << at.y();
        DestroyWindow(inside);
        DestroyWindow(frame);
    }
}
