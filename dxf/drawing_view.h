// The on-screen view kept inside every drawing. Only `drawable` is kept by
// the store; the rest belongs to the renderer.
#pragma once

#include <cstdint>

struct DrawingView {
    std::int32_t drawable = 0; // 1 while the drawing lives; nothing is painted at 0
    std::int32_t left = 0, top = 0, right = 0, bottom = 0; // device pixels
    double originX = 0, originY = 0; // drawing point at the left and bottom edges
    double viewRight = 0, viewTop = 0;
    double scale = 0; // pixels per drawing unit at zoom 1
    double zoom = 0;
};

// A box in drawing units, in the order the renderer keeps it.
struct DrawingBox {
    double top = 0, left = 0, bottom = 0, right = 0;
};
