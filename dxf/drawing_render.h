// Drawing a drawing on a device context: the view's rectangle filled black
// and every entity of the ENTITIES section drawn in its colour, clipped to
// the rectangle. GDI objects live only within one call.
#pragma once

#include "dxf/drawing_mapping.h"
#include "dxf/drawing_store.h"
#include "platform/wintypes.h"

// Fills the rectangle black (stock brush, the context's pen), clips to it
// and renders; the context keeps the null brush and the clip. Answers what
// drawing_render answers: 0 for a null drawing or device context.
int drawing_paint(DrawingHandle drawing, HDC dc);
// Draws every entity of the ENTITIES section while the drawing is drawable.
int drawing_render(DrawingHandle drawing, HDC dc);
// Draws one entity through the transform: blocks are drawn through the
// INSERT and DIMENSION entities that use them, a block that is being drawn
// already (one that inserts itself) not again.
int drawing_renderentity(Drawing& drawing, HDC dc, const EntityHeader& header, const DxfPayload& payload,
                         const EntityTransform& transform);
