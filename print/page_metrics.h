// The current printer's page geometry, shared by every printing and page
// view operation: resolution, printable area, the area inside the margins
// and the page tile that carries one piece of a template.
#pragma once

#include "platform/win.h"

// Free space kept inside the margins on each side of a page tile, inches.
inline constexpr float PRINT_GUTTER = 0.1f;

struct PageMetrics {
    float printableWidth = 0, printableHeight = 0;  // inches
    float paperWidth = 0, paperHeight = 0;          // inches
    float dpiX = 0, dpiY = 0;
    int horzRes = 0, vertRes = 0;                   // printable area, device pixels
    float areaWidth = 0, areaHeight = 0;            // inside the margins, inches
    int areaWidthPx = 0, areaHeightPx = 0;
    float tileWidth = 0, tileHeight = 0;            // the area less two gutters, inches
    int tileWidthPx = 0, tileHeightPx = 0;
    RECT physOffset{0, 0, 0, 0};                    // unprintable strips, device pixels
    RECT margins{0, 0, 0, 0};                       // thousandths of an inch
    int orientation = 1;                            // 1 portrait, 2 landscape
    int landscapeRotation = 90;                     // 0, 90 or 270
};

// What the device says about a page, as GetDeviceCaps reports it.
struct DevicePage {
    int horzRes = 0, vertRes = 0;
    int dpiX = 0, dpiY = 0;
    int physicalWidth = 0, physicalHeight = 0;
    int offsetX = 0, offsetY = 0;
};

// Until a printer is read, the metrics describe a Letter sheet at 600 dpi
// with quarter-inch strips, so no tile size is ever zero.
PageMetrics print_defaultmetrics();

extern PageMetrics pageMetrics;

// Recomputes m from a page: strips, margins raised to the strips (never
// lowered), sizes, area and tile. Orientation and rotation are left alone.
void print_computemetrics(PageMetrics& m, const DevicePage& page);

// The part of each margin beyond its unprintable strip, inches, never negative.
float print_extraleft();
float print_extratop();
float print_extraright();
float print_extrabottom();
