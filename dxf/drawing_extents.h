// The extents of a drawing and of its entities: boxes of four doubles (top,
// left, bottom, right), compared in single precision. An empty box has its
// top and right at -1.79769e108 and its left and bottom at +1.79769e108, so
// that any real box merged into it replaces it.
#pragma once

#include "dxf/drawing_store.h"

inline constexpr double DXF_EMPTY_EXTENT = 1.79769e108;

DrawingBox drawing_emptybox();
// True when the box holds nothing (nothing was merged into it).
bool drawing_boxisempty(const DrawingBox& box);
// Grows `into` to hold `box`.
void drawing_mergebox(DrawingBox& into, const DrawingBox& box);

// The box of one entity; 1 for the kinds that have extents (LINE, POINT,
// CIRCLE, SOLID, POLYLINE with vertices, INSERT, DIMENSION), 0 for the others.
// An INSERT holds the boxes of its block's entities, scaled, rotated and
// moved as the INSERT places them; an INSERT of a block that is being
// measured already (a block that inserts itself) adds nothing.
int drawing_entityextents(Drawing& drawing, const EntityHeader& header, const DxfPayload& payload,
                          DrawingBox& box);

// The box of every entity of the ENTITIES section; 0 for a null drawing.
int drawing_extents(DrawingHandle drawing, DrawingBox& box);
