/*
 * Records drawings into metafiles, plays them into recording contexts and checks the device
 * coordinates, pen and text that arrive there. The enhanced metafile tests share one template from
 * recordTemplate, and the bounds in its header later serve as the target rectangle for playback.
 * Results are read through recordsOf, whose entries follow the order of the drawing calls, so the
 * fixed indexes in the checks depend on the order of calls in the template.
 */
#include "platform/gdi/internal_gdi_recording.h"
#include "platform/win_gdi.h"

#include <gtest/gtest.h>

using tubrix_platform::createRecordingDC;
using tubrix_platform::DrawOp;
using tubrix_platform::recordsOf;
using tubrix_platform::RecordingOptions;

namespace {
// A template drawn once in drawing units (1000 per inch), as the print job does.
HENHMETAFILE recordTemplate(HDC reference)
{
    // Without a file name the metafile stays in memory, and without a frame rectangle its extent
    // comes from the drawing itself.
    HDC meta = CreateEnhMetaFileA(reference, nullptr, nullptr, nullptr);
    HPEN pen = CreatePen(PS_SOLID, 10, RGB(0, 80, 224));
    HGDIOBJ old = SelectObject(meta, pen);
    MoveToEx(meta, 0, 0, nullptr);
    LineTo(meta, 16000, 0);     // 16 in across two 8-inch tiles
    LineTo(meta, 16000, 3000);
    SetTextAlign(meta, TA_RIGHT);
    TextOutA(meta, 9000, 500, "A", 1);
    // The pen has to leave the context before it is deleted. Playback still has to produce its
    // width and colour, although the handle is gone by then.
    SelectObject(meta, old);
    DeleteObject(pen);
    return CloseEnhMetaFile(meta);
}
}  // namespace

TEST(GdiMetafile, HeaderBoundsCoverWhatWasDrawn)
{
    HDC screen = createRecordingDC();
    HENHMETAFILE metafile = recordTemplate(screen);
    ASSERT_NE(metafile, nullptr);
    ENHMETAHEADER header{};
    ASSERT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), sizeof header);
    EXPECT_EQ(header.rclBounds.left, 0);
    EXPECT_EQ(header.rclBounds.top, 0);
    EXPECT_EQ(header.rclBounds.right, 16000);
    EXPECT_GE(header.rclBounds.bottom, 3000);
    EXPECT_TRUE(DeleteEnhMetaFile(metafile));
    EXPECT_FALSE(DeleteEnhMetaFile(metafile));
    EXPECT_EQ(GetEnhMetaFileHeader(metafile, sizeof header, &header), 0u);
    DeleteDC(screen);
}

TEST(GdiMetafile, PlaysPerTileThroughTheTargetsMapping)
{
    HDC screen = createRecordingDC();
    HENHMETAFILE metafile = recordTemplate(screen);
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(metafile, sizeof header, &header);

    // A 600 dpi page showing the second 8-inch tile: window origin at 8000.
    HDC page = createRecordingDC(RecordingOptions{5000, 6000, 600, 600, false});
    // The mode comes first, because MM_TEXT ignores attempts to set the extents.
    SetMapMode(page, MM_ANISOTROPIC);
    SetViewportOrgEx(page, 60, 60, nullptr);
    SetViewportExtEx(page, 600, 600, nullptr);
    SetWindowExtEx(page, 1000, 1000, nullptr);
    SetWindowOrgEx(page, 8000, 0, nullptr);
    SetTextAlign(page, TA_CENTER);
    // With the drawing's own bounds as target, playback adds no scaling, so x becomes (x - 8000) *
    // 0.6 + 60: the text at 9000 lands on 660.
    ASSERT_TRUE(PlayEnhMetaFile(page, metafile, &header.rclBounds));

    const auto& records = *recordsOf(page);
    ASSERT_GE(records.size(), 4u);
    // Index 0 is the MoveToEx. These references point into the recording, so their checks must
    // come before clearRecords.
    const auto& across = records[1];
    EXPECT_EQ(across.op, DrawOp::LineTo);
    EXPECT_EQ(across.device[0].x, 60 - 4800);  // 0 in lies 8 in left of the tile
    EXPECT_EQ(across.device[1].x, 60 + 4800);  // 16 in ends 8 in into it
    EXPECT_EQ(across.pen.deviceWidth, 6);      // 10 units at 0.6 dots each
    EXPECT_EQ(across.pen.color, RGB(0, 80, 224));
    const auto& text = records[3];
    EXPECT_EQ(text.text, "A");
    EXPECT_EQ(text.textAlign, static_cast<UINT>(TA_RIGHT));
    EXPECT_EQ(text.device[0].x, 60 + 600);
    EXPECT_EQ(text.device[0].y, 60 + 300);
    // Playing leaves the page's own state as it was.
    EXPECT_EQ(GetTextAlign(page), static_cast<UINT>(TA_CENTER));
    EXPECT_EQ(GetCurrentObject(page, OBJ_PEN), GetStockObject(BLACK_PEN));

    // A rectangle other than the bounds scales the drawing onto it.
    tubrix_platform::clearRecords(page);
    SetMapMode(page, MM_TEXT);  // extents back to 1, origins kept
    SetWindowOrgEx(page, 0, 0, nullptr);
    SetViewportOrgEx(page, 0, 0, nullptr);
    RECT half{0, 0, 8000, header.rclBounds.bottom / 2};
    // The bounds are 16000 wide and the target 8000, so the line's end at 16000 must arrive at
    // 8000.
    PlayEnhMetaFile(page, metafile, &half);
    EXPECT_EQ(recordsOf(page)->at(1).device[1].x, 8000);
    DeleteEnhMetaFile(metafile);
    DeleteDC(page);
    DeleteDC(screen);
}

TEST(GdiMetafile, OldStyleMetafilesShareTheRecorder)
{
    HDC meta = CreateMetaFileA(nullptr);
    Rectangle(meta, 1, 2, 30, 40);
    HMETAFILE metafile = CloseMetaFile(meta);
    ASSERT_NE(metafile, nullptr);
    HDC page = createRecordingDC();
    SetViewportOrgEx(page, 100, 0, nullptr);
    EXPECT_TRUE(PlayMetaFile(page, metafile));
    // PlayMetaFile takes no target rectangle; the left edge 1 only moves by the viewport origin, 1
    // + 100.
    EXPECT_EQ(recordsOf(page)->at(0).device[0].x, 101);
    EXPECT_TRUE(DeleteMetaFile(metafile));
    EXPECT_FALSE(PlayMetaFile(page, metafile));
    DeleteDC(page);
}
