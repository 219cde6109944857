// Recording device contexts: every drawing call is kept with its logical and
// device coordinates and the state in force, so tests can check what was
// drawn without comparing pixels. A recording context may also paint on an
// image of its own, which GetPixel then reads.
#pragma once

#include "platform/gdi/internal_gdi_record.h"

#include <cstddef>
#include <vector>

namespace tubrix_platform {

struct RecordingOptions {
    int width = 800;   // device pixels
    int height = 600;
    int dpiX = 96;
    int dpiY = 96;
    bool withImage = true;  // white image the calls also paint on
};

HDC createRecordingDC(const RecordingOptions& options = {});
// The records of a recording context, a metafile context, or null.
const std::vector<DrawRecord>* recordsOf(HDC dc);
void clearRecords(HDC dc);
// The records of a closed enhanced metafile, or null.
const std::vector<DrawRecord>* recordsOf(HENHMETAFILE metafile);

// Window contexts made while this is on record every drawing call, per
// window, besides drawing it (tests of painting code).
void setWindowRecording(bool on);
// The calls drawn on a window since recording began or was cleared; null when none.
const std::vector<DrawRecord>* windowRecords(HWND window);
void clearWindowRecords();

// Live objects of one kind (OBJ_PEN, OBJ_BRUSH, OBJ_FONT, OBJ_REGION,
// OBJ_BITMAP), stock objects not counted: tests check every object is deleted.
std::size_t liveObjectsOfType(DWORD objectType);

// Tests may replace real glyph metrics by a fixed metric: every character is
// half the cell height wide (or the requested average width) and the cell
// height is the requested height.
void setFakeFontMetrics(bool on);
bool fakeFontMetrics();

}  // namespace tubrix_platform
