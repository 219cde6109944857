// One recorded drawing call: what was asked for (logical coordinates), where
// it landed (device coordinates) and the drawing state in force. Recording
// device contexts, enhanced metafiles and captured printer pages keep lists
// of these; a metafile replays them.
#pragma once

#include "platform/win_gdi.h"

#include <memory>
#include <string>
#include <vector>

namespace tubrix_platform {

enum class DrawOp {
    MoveTo, LineTo, Polyline, Polygon, Rectangle, Ellipse, Arc, FillRect, FrameRect,
    SetPixel, Text, BitBlt, StretchBlt
};

struct RecordedPen {
    int style = PS_SOLID;
    int width = 0;         // logical units as created
    int deviceWidth = 0;   // device pixels it was drawn with (at least 1)
    COLORREF color = 0;
};

struct RecordedBrush {
    UINT style = BS_SOLID;
    COLORREF color = 0;
    int hatch = 0;
};

struct RecordedFont {
    LOGFONTA request{};
    int deviceHeight = 0;  // realised cell height in device pixels
    double stretch = 1.0;  // horizontal factor realising lfWidth
};

struct DrawRecord {
    DrawOp op = DrawOp::MoveTo;
    std::vector<POINT> logical;  // as passed (rectangles as two corners)
    std::vector<POINT> device;
    std::string text;
    RecordedPen pen;
    RecordedBrush brush;
    bool nullBrush = false;
    RecordedFont font;
    UINT textAlign = 0;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    int rop2 = 0;
    DWORD rop = 0;
    COLORREF color = 0;  // SetPixel
    int mapMode = MM_TEXT;
    bool clipped = false;
    RECT clipBox{0, 0, 0, 0};          // device units, when clipped
    std::shared_ptr<const void> image;  // blits: the source pixels (layer-internal)
};

}  // namespace tubrix_platform
