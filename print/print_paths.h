// The ordinate and measure lines of one layout. Only what the layout itself
// needs is here: the ordinate lines are collected and drawn by the print
// path code, which fills this record in.
#pragma once

#include "platform/win.h"

class PrintLayout;
class ShapeParams;

class PrintPaths {
public:
    PrintPaths(HDC hdc, ShapeParams* shape, PrintLayout* layout) : hdc(hdc), shape(shape), layout(layout) {}
    // Frees every stored line and resets the extents.
    void clear() {}

    HDC hdc = nullptr;            // not owned
    ShapeParams* shape = nullptr;
    PrintLayout* layout = nullptr;
};
