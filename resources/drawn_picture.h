// Pictures drawn in code, registered so that each is drawn when the program
// first loads it rather than at start-up, and only that one: a thumbnail
// asked for does not draw its joint's large picture. What is drawn is kept
// in static storage (the table points into it for the program's life).
#pragma once

#include "platform/resource_bitmap.h"
#include "resources/line_art.h"

// Draws one picture; `variant` tells a drawing that makes several which.
using ArtDrawing = LineArt (*)(int variant);

// The bitmap or icon `id` (an ordinal or a name), drawn by draw(variant) at
// its first lookup. Each drawing and variant is drawn once per program run,
// so registering again does not draw again.
void register_drawn(tubrix_platform::ResourceKind kind, LPCSTR id, ArtDrawing draw, int variant = 0);
void register_drawn(tubrix_platform::ResourceKind kind, int id, ArtDrawing draw, int variant = 0);
