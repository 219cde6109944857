#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win_gdi.h"

#include <gtest/gtest.h>

using tubrix_platform::createRecordingDC;
using tubrix_platform::RecordingOptions;

namespace {
struct ModeCase {
    int mode;
    POINT logical;   // end of a line from the origin
    POINT expected;  // its device position at 600 dpi
};

// Each metric mode at 600 dpi: one logical unit is a fixed length, y grows upward.
const ModeCase modeCases[] = {
    {MM_TEXT, {100, 50}, {100, 50}},
    {MM_LOMETRIC, {254, 254}, {600, -600}},     // 25.4 mm
    {MM_HIMETRIC, {2540, -2540}, {600, 600}},   // 25.4 mm
    {MM_LOENGLISH, {100, 50}, {600, -300}},     // 1 in, 0.5 in
    {MM_HIENGLISH, {1000, 1000}, {600, -600}},  // 1 in
    {MM_TWIPS, {1440, 720}, {600, -300}},       // 1 in, 0.5 in
};

HDC printerLikeDc() { return createRecordingDC(RecordingOptions{1000, 1000, 600, 600, false}); }
}  // namespace

TEST(GdiMapping, EachModeMapsAKnownLineToItsDeviceLine)
{
    for (const ModeCase& c : modeCases) {
        HDC dc = printerLikeDc();
        SetMapMode(dc, c.mode);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, c.logical.x, c.logical.y);
        const auto& records = *tubrix_platform::recordsOf(dc);
        ASSERT_EQ(records.size(), 2u);
        const auto& line = records[1];
        EXPECT_EQ(line.device[0].x, 0) << "mode " << c.mode;
        EXPECT_EQ(line.device[1].x, c.expected.x) << "mode " << c.mode;
        EXPECT_EQ(line.device[1].y, c.expected.y) << "mode " << c.mode;
        EXPECT_EQ(line.logical[1].x, c.logical.x);
        DeleteDC(dc);
    }
}

TEST(GdiMapping, AnisotropicWithFlippedYAxisAndOrigins)
{
    HDC dc = printerLikeDc();
    SetMapMode(dc, MM_ANISOTROPIC);
    // Extents in either order; 1000 logical units across 500 pixels, y up.
    SetViewportExtEx(dc, 500, -250, nullptr);
    SetWindowExtEx(dc, 1000, 1000, nullptr);
    SetWindowOrgEx(dc, 100, 200, nullptr);
    SetViewportOrgEx(dc, 10, 300, nullptr);
    POINT p[2] = {{100, 200}, {1100, 1200}};
    ASSERT_TRUE(LPtoDP(dc, p, 2));
    EXPECT_EQ(p[0].x, 10);
    EXPECT_EQ(p[0].y, 300);
    EXPECT_EQ(p[1].x, 510);
    EXPECT_EQ(p[1].y, 50);
    ASSERT_TRUE(DPtoLP(dc, p, 2));
    EXPECT_EQ(p[1].x, 1100);
    EXPECT_EQ(p[1].y, 1200);
    DeleteDC(dc);
}

TEST(GdiMapping, LargeExtentsDoNotOverflow)
{
    // A virtual page of 2e8 pixels showing a grid of 3.2e6 logical units:
    // the products exceed 32 bits by far.
    HDC dc = printerLikeDc();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 3200000, 3200000, nullptr);
    SetViewportExtEx(dc, 200000000, 200000000, nullptr);
    SetWindowOrgEx(dc, -1600000, 0, nullptr);
    POINT p{1600000, 3199999};
    ASSERT_TRUE(LPtoDP(dc, &p, 1));
    EXPECT_EQ(p.x, 200000000);
    EXPECT_EQ(p.y, 199999938);  // 3199999 × 62.5, rounded
    ASSERT_TRUE(DPtoLP(dc, &p, 1));
    EXPECT_EQ(p.x, 1600000);
    EXPECT_EQ(p.y, 3199999);

    // The precision factor of the page view: window extents of ~1e8.
    SetWindowExtEx(dc, 100000000, 100000000, nullptr);
    SetViewportExtEx(dc, 700, 700, nullptr);
    SetWindowOrgEx(dc, 50000000, 0, nullptr);
    POINT q{150000000, 100000000};
    LPtoDP(dc, &q, 1);
    EXPECT_EQ(q.x, 700);
    EXPECT_EQ(q.y, 700);
    DeleteDC(dc);
}

TEST(GdiMapping, IsotropicKeepsUnitsSquareAndFixedModesIgnoreExtents)
{
    HDC dc = printerLikeDc();
    SetMapMode(dc, MM_ISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 400, -200, nullptr);
    SIZE vp{};
    GetViewportExtEx(dc, &vp);
    EXPECT_EQ(vp.cx, 200);  // shrunk to the smaller scale, sign kept
    EXPECT_EQ(vp.cy, -200);

    SetMapMode(dc, MM_TEXT);
    EXPECT_TRUE(SetWindowExtEx(dc, 5, 5, nullptr));
    SIZE we{};
    GetWindowExtEx(dc, &we);
    EXPECT_EQ(we.cx, 1);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_FALSE(SetMapMode(nullptr, MM_TEXT));
    DeleteDC(dc);
}

TEST(GdiMapping, ZeroExtentsAreRefused)
{
    HDC dc = printerLikeDc();
    SetMapMode(dc, MM_ANISOTROPIC);
    EXPECT_FALSE(SetWindowExtEx(dc, 0, 10, nullptr));
    EXPECT_FALSE(SetViewportExtEx(dc, 10, 0, nullptr));
    POINT p{7, 9};
    LPtoDP(dc, &p, 1);
    EXPECT_EQ(p.x, 7);  // still the identity
    DeleteDC(dc);
}
