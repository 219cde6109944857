/*
 * Checks what happens to GDI handles after their object is deleted, and when a handle of the wrong
 * kind is passed. A handle that has been deleted must fail in later calls without affecting live
 * objects. An object still selected in a context remains usable there after its handle is deleted,
 * and stock objects survive deletion.
 */
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win_gdi.h"

#include <gtest/gtest.h>

TEST(GdiHandles, StaleHandlesAreHarmlessAndNeverAliasNewObjects)
{
    HPEN first = CreatePen(PS_SOLID, 1, RGB(1, 1, 1));
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_FALSE(DeleteObject(first));  // already gone
    HPEN second = CreatePen(PS_SOLID, 1, RGB(2, 2, 2));
    // If the new pen were given the old handle value, the repeated DeleteObject below would
    // destroy it.
    EXPECT_NE(first, second);
    EXPECT_FALSE(DeleteObject(first));  // still refers to nothing
    LOGPEN pen{};
    EXPECT_EQ(GetObjectA(second, sizeof pen, &pen), static_cast<int>(sizeof pen));
    EXPECT_EQ(pen.lopnColor, RGB(2, 2, 2));
    EXPECT_EQ(GetObjectA(first, sizeof pen, &pen), 0);
    HDC dc = tubrix_platform::createRecordingDC();
    // The refused selection also leaves the current pen as it was, which the next line confirms.
    EXPECT_EQ(SelectObject(dc, first), nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    DeleteObject(second);
    DeleteDC(dc);
}

TEST(GdiHandles, DeleteDcRefusesWhatIsNotALiveOwnedContext)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_FALSE(DeleteDC(dc));  // stale
    EXPECT_FALSE(DeleteDC(nullptr));
    HPEN pen = CreatePen(PS_SOLID, 0, 0);
    EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(pen)));  // not a context at all
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    // The other context is untouched by all of this.
    EXPECT_EQ(GetObjectType(other), static_cast<DWORD>(OBJ_MEMDC));
    EXPECT_TRUE(MoveToEx(other, 1, 1, nullptr));
    // Calls on the stale context do nothing and fail.
    EXPECT_FALSE(LineTo(dc, 5, 5));
    // Zero is the failure result, since a successful call returns the previous mapping mode, which
    // is not zero.
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), 0);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 0);
    DeleteObject(pen);
    DeleteDC(other);
}

TEST(GdiHandles, SelectedObjectsOutliveTheirHandleAndStockObjectsStay)
{
    // Compared as a difference, because other pens may be alive already.
    std::size_t pensBefore = tubrix_platform::liveObjectsOfType(OBJ_PEN);
    HDC dc = tubrix_platform::createRecordingDC();
    HPEN red = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
    SelectObject(dc, red);
    EXPECT_TRUE(DeleteObject(red));  // the context keeps drawing with it
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 10, 0);
    EXPECT_EQ(tubrix_platform::recordsOf(dc)->back().pen.color, RGB(255, 0, 0));
    // Displacing the deleted pen ends its last use, so the count of live pens falls back to where
    // it started.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), red);  // the old handle, though dead
    EXPECT_EQ(tubrix_platform::liveObjectsOfType(OBJ_PEN), pensBefore);

    // Deleting a stock object reports success but has no effect.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetStockObject(99), nullptr);
    DeleteDC(dc);
}
