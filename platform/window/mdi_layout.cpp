/*
 * Computes rectangles for tiled, cascaded and minimised MDI children by arithmetic alone, without
 * touching a window. Each function takes a count and a client area and returns that many
 * rectangles in order, so a caller can pair them with its windows by index. A count of zero or
 * less gives an empty list.
 */
#include "platform/window/internal_mdi_layout.h"

#include <algorithm>
#include <cmath>

namespace tubrix_platform::shellarea {

std::vector<RECT> tileRects(int count, const RECT& client, bool horizontal)
{
    std::vector<RECT> rects;
    if (count <= 0)
        return rects;
    int width = client.right - client.left, height = client.bottom - client.top;
    // Lines across the tiling direction, and how many windows each holds.
    int lines = count <= 3 ? count : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Five windows make three lines, with one window each and two left over, so the lines hold 1,
    // 2 and 2.
    int perLine = count / lines, extra = count % lines;
    for (int line = 0; line < lines; ++line) {
        // The last `extra` lines hold one window more.
        int inLine = perLine + (line >= lines - extra ? 1 : 0);
        for (int i = 0; i < inLine; ++i) {
            RECT r;
            if (horizontal) {
                r.top = client.top + height * line / lines;
                // Edges are computed from the total, so neighbours share them and rounding leaves
                // no gap: 100 split in three gives 0, 33, 66, 100.
                r.bottom = client.top + height * (line + 1) / lines;
                r.left = client.left + width * i / inLine;
                r.right = client.left + width * (i + 1) / inLine;
            } else {
                r.left = client.left + width * line / lines;
                r.right = client.left + width * (line + 1) / lines;
                r.top = client.top + height * i / inLine;
                r.bottom = client.top + height * (i + 1) / inLine;
            }
            rects.push_back(r);
        }
    }
    return rects;
}

std::vector<RECT> cascadeRects(int count, const RECT& client, int step)
{
    std::vector<RECT> rects;
    int width = client.right - client.left, height = client.bottom - client.top;
    // Every window keeps at least two thirds of the client in each direction;
    // past the room for that the cascade starts again at the corner.
    int childWidth = std::max(1, width * 2 / 3), childHeight = std::max(1, height * 2 / 3);
    // For a 600 by 300 client and step 20, windows are 400 by 200 and room is min(10, 5) + 1 = 6,
    // so the seventh returns to the corner.
    int room = step > 0 ? std::max(1, std::min((width - childWidth) / step, (height - childHeight) / step) + 1) : 1;
    for (int i = 0; i < count; ++i) {
        int offset = (i % room) * step;
        rects.push_back(RECT{client.left + offset, client.top + offset, client.left + offset + childWidth,
                             client.top + offset + childHeight});
    }
    return rects;
}

std::vector<RECT> iconRects(int count, const RECT& client, int iconWidth, int iconHeight)
{
    std::vector<RECT> rects;
    // Rows fill from the left and stack upwards from the bottom edge. At width 500 and icon width
    // 160, three fit and the fourth starts a second row.
    int width = std::max(iconWidth, static_cast<int>(client.right - client.left));
    int perRow = std::max(1, width / std::max(1, iconWidth));
    for (int i = 0; i < count; ++i) {
        int row = i / perRow, column = i % perRow;
        LONG left = client.left + column * iconWidth;
        LONG bottom = client.bottom - row * iconHeight;
        rects.push_back(RECT{left, bottom - iconHeight, left + iconWidth, bottom});
    }
    return rects;
}

}  // namespace tubrix_platform::shellarea
