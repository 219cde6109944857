#include "platform/window/internal_window.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <vector>

namespace {
COLORREF paintColour = RGB(0, 0, 255);
int paints = 0;

// Paints a 10 x 10 square of paintColour at (5, 5) in WM_PAINT.
LRESULT paintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(paintColour);
        RECT square{5, 5, 15, 15};
        FillRect(dc, &square, brush);
        DeleteObject(brush);
        ++paints;
        EndPaint(hwnd, &ps);
        // The paint context is the window's, and dead once the paint ended.
        EXPECT_FALSE(DeleteDC(ps.hdc));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

struct WindowDcTest : ::testing::Test {
    void SetUp() override
    {
        paints = 0;
        WNDCLASSA wc{};
        wc.lpfnWndProc = paintingProc;
        wc.lpszClassName = "gdiWindow";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        ASSERT_NE(RegisterClassA(&wc), 0);
        top = CreateWindowExA(0, "gdiWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(IsWindow(top));
    }
    void TearDown() override
    {
        DestroyWindow(top);
        tubrix_platform::unregisterProgramClasses();
    }
    HWND top = nullptr;
};
}  // namespace

TEST_F(WindowDcTest, InvalidateWithEraseFillsTheClassBackgroundThenPaints)
{
    HDC dc = GetDC(top);
    RECT all{0, 0, 120, 80};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));  // outside WM_PAINT
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0, 0, 0));
    ReleaseDC(top, dc);

    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    EXPECT_GE(paints, 1);
    dc = GetDC(top);
    EXPECT_EQ(GetPixel(dc, 50, 50), RGB(240, 240, 240));  // erased with the class brush
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(0, 0, 255));      // then painted
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    ReleaseDC(top, dc);
}

TEST_F(WindowDcTest, NotLineOnTheLiveSurfaceDrawnTwiceRestoresIt)
{
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    auto snapshot = [&](HDC dc) {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 80; y += 2)
            for (int x = 0; x < 120; x += 2)
                pixels.push_back(GetPixel(dc, x, y));
        return pixels;
    };
    HDC probe = GetDC(top);
    auto before = snapshot(probe);
    ReleaseDC(top, probe);
    for (int pass = 0; pass < 2; ++pass) {
        // A fresh context each time, with its default pen, as the measurement line does.
        HDC dc = GetDC(top);
        IntersectClipRect(dc, 0, 0, 100, 70);
        SetROP2(dc, R2_NOT);
        MoveToEx(dc, 0, 10, nullptr);
        LineTo(dc, 119, 10);
        if (pass == 0) {
            EXPECT_EQ(GetPixel(dc, 40, 10), RGB(15, 15, 15));  // inverse of the button face
        }
        ReleaseDC(top, dc);
    }
    HDC after = GetDC(top);
    EXPECT_EQ(snapshot(after), before);
    ReleaseDC(top, after);
}

TEST_F(WindowDcTest, WindowContextsCannotBeDeletedAndDieWhenReleased)
{
    HDC dc = GetDC(top);
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_TRUE(MoveToEx(dc, 1, 1, nullptr));  // still fine after the refused delete
    EXPECT_EQ(WindowFromDC(dc), top);
    EXPECT_EQ(ReleaseDC(top, dc), 1);
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(LineTo(dc, 5, 5));
    HDC next = GetDC(top);
    EXPECT_NE(next, dc);  // never the same handle again
    ReleaseDC(top, next);

    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
    TEXTMETRICA tm{};
    EXPECT_TRUE(GetTextMetricsA(screen, &tm));
    ReleaseDC(nullptr, screen);
}

TEST_F(WindowDcTest, CopyOfTheClientAreaIncludesChildWindows)
{
    InvalidateRect(top, nullptr, TRUE);
    UpdateWindow(top);
    paintColour = RGB(255, 0, 0);
    HWND child = CreateWindowExA(0, "gdiWindow", "", WS_CHILD | WS_VISIBLE, 60, 40, 30, 30, top, nullptr, nullptr, nullptr);
    InvalidateRect(child, nullptr, TRUE);
    UpdateWindow(child);
    paintColour = RGB(0, 0, 255);

    // What the window image writer does.
    HDC window = GetDC(top);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP copy = CreateCompatibleBitmap(window, 120, 80);
    HGDIOBJ old = SelectObject(memory, copy);
    ASSERT_TRUE(BitBlt(memory, 0, 0, 120, 80, window, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(memory, 10, 10), RGB(0, 0, 255));   // the window's own square
    EXPECT_EQ(GetPixel(memory, 70, 50), RGB(255, 0, 0));   // the child's square at (60 + 5, 40 + 5)
    EXPECT_EQ(GetPixel(memory, 100, 20), RGB(240, 240, 240));
    SelectObject(memory, old);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(top, window);
    DestroyWindow(child);
}

TEST_F(WindowDcTest, PaintingCanBeRecordedPerWindow)
{
    UpdateWindow(top);  // the first paint, with its erase, goes unrecorded
    tubrix_platform::setWindowRecording(true);
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    const auto* records = tubrix_platform::windowRecords(top);
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->size(), 1u);
    EXPECT_EQ(records->at(0).op, tubrix_platform::DrawOp::FillRect);
    EXPECT_EQ(records->at(0).device[1].x, 15);
    EXPECT_EQ(records->at(0).brush.color, RGB(0, 0, 255));
    tubrix_platform::clearWindowRecords();
    tubrix_platform::setWindowRecording(false);
    InvalidateRect(top, nullptr, FALSE);
    UpdateWindow(top);
    EXPECT_TRUE(tubrix_platform::windowRecords(top)->empty());
}

namespace {
void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    RECT box{left, top, right, bottom};
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

QRgb backingPixel(HWND hwnd, int x, int y)
{
    return tubrix_platform::findWindow(hwnd)->backing.pixel(x, y) & 0xFFFFFFu;
}
}  // namespace

TEST_F(WindowDcTest, ContextsOfOneWindowDrawInTurnAndEachSeesTheOthersPixels)
{
    UpdateWindow(top);
    HDC first = GetDC(top);
    HDC second = GetDC(top);
    fill(first, 0, 0, 10, 10, RGB(255, 0, 0));
    fill(second, 10, 0, 20, 10, RGB(0, 255, 0));
    fill(first, 20, 0, 30, 10, RGB(0, 0, 255));  // after the other context drew
    EXPECT_EQ(GetPixel(second, 5, 5), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(first, 15, 5), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(second, 25, 5), RGB(0, 0, 255));
    // A copy within the image reads what was just drawn, and draws on.
    ASSERT_TRUE(BitBlt(first, 0, 20, 30, 10, first, 0, 0, SRCCOPY));
    fill(first, 40, 0, 50, 10, RGB(255, 255, 0));
    EXPECT_EQ(GetPixel(second, 15, 25), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(second, 45, 5), RGB(255, 255, 0));
    // A raster operation put right by hand on the bits sees the drawing under it.
    SetROP2(first, R2_NOT);
    MoveToEx(first, 0, 5, nullptr);
    LineTo(first, 10, 5);
    EXPECT_EQ(GetPixel(second, 4, 5), RGB(0, 255, 255));
    EXPECT_EQ(tubrix_platform::findWindow(top)->backing.pixel(4, 5) >> 24, 0xFFu);
    ReleaseDC(top, second);
    ReleaseDC(top, first);
}

TEST_F(WindowDcTest, AnOpenContextDrawsOnWhenItsImageIsShownScrolledOrResized)
{
    UpdateWindow(top);
    HDC dc = GetDC(top);
    fill(dc, 0, 0, 10, 10, RGB(255, 0, 0));
    // Qt shows the image while the context is still open.
    QWidget* widget = tubrix_platform::findWindow(top)->widget;
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->grab().toImage().pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
    fill(dc, 10, 0, 20, 10, RGB(0, 255, 0));
    EXPECT_EQ(backingPixel(top, 15, 5), 0x00FF00u);

    ScrollWindow(top, 0, 20, nullptr, nullptr);
    EXPECT_EQ(backingPixel(top, 5, 25), 0xFF0000u);
    EXPECT_EQ(backingPixel(top, 15, 25), 0x00FF00u);
    fill(dc, 20, 0, 30, 10, RGB(0, 0, 255));
    EXPECT_EQ(backingPixel(top, 25, 5), 0x0000FFu);

    SetWindowPos(top, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ASSERT_EQ(tubrix_platform::findWindow(top)->backing.width(), 200);
    fill(dc, 100, 60, 110, 70, RGB(255, 0, 255));  // within the area the context was given
    EXPECT_EQ(backingPixel(top, 105, 65), 0xFF00FFu);
    EXPECT_EQ(backingPixel(top, 25, 5), 0x0000FFu);  // kept through the resize
    ReleaseDC(top, dc);
}

// A window laid out again and again before it first draws keeps no image
// meanwhile; Qt shows its class background, and the first drawing gets an
// image of the size it has then, in that background.
TEST_F(WindowDcTest, AWindowThatHasNotDrawnYetShowsItsBackgroundAndGetsItsImageAtFirstDrawing)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "gdiWhiteWindow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND hidden = CreateWindowExA(0, "gdiWhiteWindow", "", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr, nullptr, nullptr);
    for (int width : {60, 90, 140})
        SetWindowPos(hidden, nullptr, 0, 0, width, 100, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    tubrix_platform::Window* w = tubrix_platform::findWindow(hidden);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->backing.isNull());
    const QImage shown = w->widget->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(140, 100));
    EXPECT_EQ(shown.pixel(70, 50) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(139, 99) & 0xFFFFFFu, 0xFFFFFFu);

    HDC dc = GetDC(hidden);
    fill(dc, 0, 0, 10, 10, RGB(255, 0, 0));
    ReleaseDC(hidden, dc);
    ASSERT_EQ(w->backing.size(), QSize(140, 100));
    EXPECT_EQ(backingPixel(hidden, 5, 5), 0xFF0000u);
    EXPECT_EQ(backingPixel(hidden, 139, 99), 0xFFFFFFu);
    DestroyWindow(hidden);
}
