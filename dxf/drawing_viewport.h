// The view kept inside every drawing: its pixel rectangle, origin, scale and
// zoom, read and set whole, and zoomed so that the drawing fills it.
#pragma once

#include "dxf/drawing_store.h"

// Pixels per drawing unit at zoom 1.
inline constexpr double DXF_VIEW_SCALE = 20.0;
// The free margin of a zoom to extents, on each side in the tighter direction.
inline constexpr int DXF_ZOOM_MARGIN = 10;

// The rectangle becomes (left, top, left + width, top + height); origin 0,
// scale 20, zoom 1.
int drawing_setviewport(DrawingHandle drawing, int left, int top, int width, int height);
int drawing_getview(DrawingHandle drawing, DrawingView& view);
// Takes the whole view and recomputes the drawing coordinates of its right
// and top edges.
int drawing_setview(DrawingHandle drawing, const DrawingView& view);
// Sets zoom and origin so that the extents fill the rectangle, centred.
// When there is nothing to fit (no extents, a single point, no room) the
// view stays as it was and the answer is 0. A drawing that is only a
// horizontal or a vertical line is fitted along its length.
int drawing_zoomextents(DrawingHandle drawing);
// 1 when the rectangle's top-left or bottom-right corner lies in the view's
// pixel rectangle, edges included.
int drawing_rectvisible(const DrawingView& view, int left, int top, int right, int bottom);
