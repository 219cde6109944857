/*
 * Draws through GDI calls on recording or memory contexts and checks the outcome in one of two
 * ways: by reading pixels back with GetPixel, or by looking at the records that recordsOf returns
 * for a context. Selected pens, brushes, fonts, modes and clip regions are state of the context
 * and affect the drawing calls that follow, so the order of calls in each test matters. Objects a
 * test creates are mostly selected out again before they are deleted.
 */
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win_gdi.h"

#include <gtest/gtest.h>

#include <cstring>

using tubrix_platform::createRecordingDC;
using tubrix_platform::DrawOp;
using tubrix_platform::recordsOf;
using tubrix_platform::RecordingOptions;

namespace {
// A memory context on a 64 x 64 bitmap painted in a pattern of colours.
struct Canvas {
    // The bitmap is made compatible with a recording context, because a new memory context holds a
    // monochrome bitmap and would yield another one. The probe can go at once, since the bitmap
    // does not depend on it.
    Canvas()
    {
        dc = CreateCompatibleDC(nullptr);
        HDC probe = createRecordingDC();
        bitmap = CreateCompatibleBitmap(probe, 64, 64);
        DeleteDC(probe);
        old = SelectObject(dc, bitmap);
        for (int y = 0; y < 64; y += 8)
            for (int x = 0; x < 64; x += 8) {
                // Tile origins go up to 56, so the largest component is 56 * 4 = 224 and none
                // overflows a byte.
                HBRUSH brush = CreateSolidBrush(RGB(x * 4, y * 4, (x + y) * 2));
                RECT r{x, y, x + 8, y + 8};
                FillRect(dc, &r, brush);
                DeleteObject(brush);
            }
    }
    ~Canvas()
    {
        // Puts the first bitmap back so that `bitmap` is no longer in use when it is deleted.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // Reads the canvas row by row from the top, so pixel (x, y) is at index y * 64 + x.
    std::vector<COLORREF> pixels() const
    {
        std::vector<COLORREF> all;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                all.push_back(GetPixel(dc, x, y));
        return all;
    }
    HDC dc;
    HBITMAP bitmap;
    // The bitmap the context had when it was created, kept for the destructor.
    HGDIOBJ old;
};
}  // namespace

TEST(GdiDrawing, NotRopLineDrawnTwiceRestoresThePixels)
{
    Canvas canvas;
    auto before = canvas.pixels();
    // This mode ignores the pen colour and inverts what is there, so a second identical line
    // undoes the first. That holds only if both passes touch exactly the same pixels, each once.
    SetROP2(canvas.dc, R2_NOT);
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(canvas.dc, 3, 60, nullptr);
        LineTo(canvas.dc, 61, 5);
        if (pass == 0) {
            // In between, the line shows as the inverse of what lay beneath.
            EXPECT_NE(canvas.pixels(), before);
            COLORREF under = before[static_cast<std::size_t>(60 * 64 + 3)];
            // The mask clears the top byte, which is zero in a COLORREF but set by the inversion.
            // Here the tile is RGB(0, 224, 112), so the line shows RGB(255, 31, 143).
            EXPECT_EQ(GetPixel(canvas.dc, 3, 60), (~under) & 0xFFFFFF);
        }
    }
    EXPECT_EQ(canvas.pixels(), before);
}

TEST(GdiDrawing, PenAndFontRequestsAreRecordedWithTheirParameters)
{
    HDC dc = createRecordingDC(RecordingOptions{400, 400, 96, 96, false});
    HPEN dashed = CreatePen(PS_DASH, 3, RGB(255, 212, 212));
    HGDIOBJ oldPen = SelectObject(dc, dashed);
    MoveToEx(dc, 1, 2, nullptr);
    LineTo(dc, 30, 40);

    LOGFONTA lf{};
    lf.lfHeight = 24;
    lf.lfWidth = 8;
    lf.lfEscapement = 900;  // a quarter turn counter-clockwise
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Times New Roman");
    HFONT rotated = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(dc, rotated);
    SetTextAlign(dc, TA_RIGHT);
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 200, 100, "Angle 90", 8);

    const auto& records = *recordsOf(dc);
    // The move, the line and the text make one record each. Selecting objects and setting text
    // attributes add none; their values show up in the record of the next drawing call.
    ASSERT_EQ(records.size(), 3u);
    const auto& line = records[1];
    EXPECT_EQ(line.op, DrawOp::LineTo);
    EXPECT_EQ(line.pen.style, PS_DASH);
    EXPECT_EQ(line.pen.width, 3);
    EXPECT_EQ(line.pen.color, RGB(255, 212, 212));
    // Point 1 is the line's end. In the default mapping mode a logical unit is one pixel, so the
    // coordinates arrive unchanged.
    EXPECT_EQ(line.device[1].x, 30);
    EXPECT_EQ(line.device[1].y, 40);

    const auto& text = records[2];
    EXPECT_EQ(text.op, DrawOp::Text);
    EXPECT_EQ(text.text, "Angle 90");
    EXPECT_EQ(text.font.request.lfHeight, 24);
    EXPECT_EQ(text.font.request.lfWidth, 8);
    EXPECT_EQ(text.font.request.lfEscapement, 900);
    EXPECT_EQ(text.font.request.lfWeight, FW_BOLD);
    EXPECT_STREQ(text.font.request.lfFaceName, "Times New Roman");
    EXPECT_EQ(text.font.deviceHeight, 24);  // cell height in device pixels
    EXPECT_EQ(text.textAlign, static_cast<UINT>(TA_RIGHT));
    EXPECT_EQ(text.textColor, RGB(1, 2, 3));
    EXPECT_EQ(text.bkMode, TRANSPARENT);
    EXPECT_EQ(text.device[0].x, 200);

    // SelectObject returns what it displaces, which confirms that the new font and pen were still
    // selected.
    EXPECT_EQ(SelectObject(dc, oldFont), rotated);
    EXPECT_EQ(SelectObject(dc, oldPen), dashed);
    DeleteObject(rotated);
    DeleteObject(dashed);
    DeleteDC(dc);
}

TEST(GdiDrawing, DefaultStateIsTheWindowsDefault)
{
    HDC dc = createRecordingDC();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP));
    DeleteDC(dc);
}

TEST(GdiDrawing, RectangleFillsInsideAndNullPenShrinksTheFill)
{
    HDC dc = createRecordingDC(RecordingOptions{40, 40, 96, 96, true});
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    Rectangle(dc, 5, 5, 15, 15);  // black outline, red inside, right and bottom exclusive
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 14, 14), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));

    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 20, 20, 30, 30);
    EXPECT_EQ(GetPixel(dc, 20, 20), RGB(255, 0, 0));
    // The rectangle ends before 30, so its last row and column are 29. Without a pen those are not
    // painted and the fill stops at 28.
    EXPECT_EQ(GetPixel(dc, 28, 28), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 29, 29), RGB(255, 255, 255));
    // Selecting a stock brush releases `red` before it is deleted.
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteDC(dc);
}

TEST(GdiDrawing, FillRectAcceptsASystemColourIndexAsBrush)
{
    HDC dc = createRecordingDC(RecordingOptions{20, 20, 96, 96, true});
    RECT r{0, 0, 10, 10};
    // GDI takes a system colour as a brush in the form of its index plus one, which keeps zero
    // free for a null brush.
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(15 + 1))), 1);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(240, 240, 240));  // the button face colour
    DeleteDC(dc);
}

TEST(GdiDrawing, ClipRegionIsACopyAndCanBeRemoved)
{
    HDC dc = createRecordingDC(RecordingOptions{40, 40, 96, 96, true});
    HRGN region = CreateRectRgn(10, 10, 20, 20);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    DeleteObject(region);  // the context keeps its own copy
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 15, 15), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);  // outside the clip region
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 20);

    SelectClipRgn(dc, nullptr);
    // White here shows that the earlier fill of the whole surface was held back by the clip, not
    // just hidden from GetPixel.
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255));
    // A clip rectangle is given in logical units and kept in device units.
    SetMapMode(dc, MM_ANISOTROPIC);
    // Two logical units make one pixel, so the clip edge at 20 becomes device pixel 10. Extents
    // can only be set after the anisotropic mode is chosen.
    SetWindowExtEx(dc, 2, 2, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
    IntersectClipRect(dc, 0, 0, 20, 20);
    // Going back to one unit per pixel must not move the clip: 9 is still inside and 10 still
    // outside.
    SetMapMode(dc, MM_TEXT);
    EXPECT_EQ(GetPixel(dc, 9, 9), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 10, 10), CLR_INVALID);
    DeleteDC(dc);
}

TEST(GdiDrawing, SaveAndRestoreBringBackTheState)
{
    HDC dc = createRecordingDC();
    int level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(9, 9, 9));
    SelectObject(dc, pen);
    SetMapMode(dc, MM_LOMETRIC);
    SetTextAlign(dc, TA_CENTER);
    // A second level, saved after the mapping mode and alignment were changed.
    SaveDC(dc);
    SetTextColor(dc, RGB(7, 7, 7));
    // -1 undoes only the latest save, so the metric mapping set before it remains. Restoring by
    // `level` then goes back to the very first state.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT));
    EXPECT_FALSE(RestoreDC(dc, -1));  // nothing saved any more
    DeleteObject(pen);
    DeleteDC(dc);
}

TEST(GdiDrawing, GeometricPenWidthFollowsTheMappingAndCosmeticStaysOnePixel)
{
    HDC dc = createRecordingDC(RecordingOptions{100, 100, 600, 600, false});
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1000, 1000, nullptr);  // 1000 units per inch
    SetViewportExtEx(dc, 600, 600, nullptr);
    // Mapped to the device, 10 * 600 / 1000 = 6 pixels. The other pen's width of 0 asks for one
    // pixel at any scale.
    HPEN wide = CreatePen(PS_SOLID, 10, 0);  // 0.01 in = 6 dots
    HPEN thin = CreatePen(PS_SOLID, 0, 0);
    SelectObject(dc, wide);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 1000, 0);
    SelectObject(dc, thin);
    LineTo(dc, 1000, 1000);
    // Record 0 is the move, so 1 and 2 are the lines drawn with the wide and the thin pen.
    const auto& records = *recordsOf(dc);
    EXPECT_EQ(records[1].pen.deviceWidth, 6);
    EXPECT_EQ(records[2].pen.deviceWidth, 1);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    DeleteObject(thin);
    DeleteDC(dc);
}

TEST(GdiDrawing, HatchedTilesWithoutPenOrBackgroundDrawOnlyTheHatch)
{
    HDC dc = createRecordingDC(RecordingOptions{40, 40, 96, 96, true});
    RECT all{0, 0, 40, 40};
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    FillRect(dc, &all, yellow);
    HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(100, 100, 100));
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, hatch);
    // With an opaque background the gaps between hatch lines would be filled with the background
    // colour and no yellow would be left to count.
    SetBkMode(dc, TRANSPARENT);
    Rectangle(dc, 0, 0, 32, 32);
    int hatched = 0, kept = 0;
    // Without a pen the 32 x 32 rectangle paints only 0 to 30, so the count covers 31 * 31 = 961
    // pixels, and more than 480 of them must stay yellow.
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 31; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            hatched += c == RGB(100, 100, 100);
            kept += c == RGB(255, 255, 0);
        }
    EXPECT_GT(hatched, 31 * 2);  // two diagonals at least
    EXPECT_GT(kept, 31 * 31 / 2);  // the background shows between the lines
    // Lies outside the rectangle, so the yellow fill is untouched.
    EXPECT_EQ(GetPixel(dc, 35, 35), RGB(255, 255, 0));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hatch);
    DeleteObject(yellow);
    DeleteDC(dc);
}

TEST(GdiDrawing, CoordinatesFarOutsideAnyDeviceAreHarmless)
{
    HDC dc = createRecordingDC(RecordingOptions{50, 50, 96, 96, true});
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int. The
    // span from `near` to `far` is 4294967295, so a width computed in 32-bit int would overflow.
    const int far = 2147483647, near = -2147483647 - 1;
    EXPECT_TRUE(Rectangle(dc, near, near, far, far));
    RECT huge{near, near, far, far};
    EXPECT_EQ(FillRect(dc, &huge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 1);
    EXPECT_EQ(GetPixel(dc, 25, 25), RGB(0, 0, 0));
    HRGN region = CreateRectRgn(near, near, far, far);
    EXPECT_EQ(SelectClipRgn(dc, region), SIMPLEREGION);
    DeleteObject(region);
    // Zero would be the error result; any region type is accepted.
    EXPECT_NE(IntersectClipRect(dc, near, near, far, far), 0);
    MoveToEx(dc, near, near, nullptr);
    EXPECT_TRUE(LineTo(dc, far, far));
    HPEN wide = CreatePen(PS_SOLID, far, 0);
    SelectObject(dc, wide);
    EXPECT_TRUE(LineTo(dc, 0, 10));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    SetMapMode(dc, MM_ANISOTROPIC);
    // The huge viewport extent enlarges coordinates further when they are mapped to device units,
    // on top of the extreme values passed in.
    SetViewportExtEx(dc, far, far, nullptr);
    EXPECT_TRUE(BitBlt(dc, 0, 0, far, far, dc, near, near, SRCCOPY));
    RECT text{near, near, far, far};
    // The result is not checked: the test only needs the call to return from a rectangle of this
    // size.
    DrawTextA(dc, "x", 1, &text, DT_WORDBREAK);
    DeleteDC(dc);
}
