// Where WM_MDITILE and WM_MDICASCADE put the children: plain geometry on the
// client area, in the order of the window list.
#pragma once

#include "platform/wintypes.h"

#include <vector>

namespace tubrix_platform::shellarea {

// Horizontal: the children one above another (rows); vertical: side by
// side (columns). More than three children make a grid, the extra ones
// going into the last rows (resp. columns).
std::vector<RECT> tileRects(int count, const RECT& client, bool horizontal);
// Each child one step further right and down, all of the same size.
std::vector<RECT> cascadeRects(int count, const RECT& client, int step);
// Minimised children in a row along the bottom.
std::vector<RECT> iconRects(int count, const RECT& client, int iconWidth, int iconHeight);

}  // namespace tubrix_platform::shellarea
