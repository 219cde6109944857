// The arithmetic of the page view: how a grid of page tiles is fitted into a
// window rectangle under the view's zoom and pan, and which window-to-device
// mappings draw the template and the page scales into it. No drawing here.
#pragma once

#include "platform/win.h"

// Page-count limits of the view: 0 drawable; 1 far too many pages (or a
// count that is no number); 2 too many pages to draw.
int print_pageviewlimit(double cols, double rows);

struct PageViewFrame {
    double gridW = 0, gridH = 0;  // the page grid, inches
    // Page area: the largest rectangle of the grid's aspect ratio inside the
    // window rectangle, centred in it (window pixels).
    int left = 0, top = 0, right = 0, bottom = 0;
    double halfW = 0, halfH = 0;  // half the zoomed grid, pixels
    // The zoomed and panned grid, clipped to the window rectangle.
    int visLeft = 0, visTop = 0, visRight = 0, visBottom = 0;
    // Template mapping: the whole grid spans gridWs by gridHs logical units
    // (1 / scale inch each); the window shows extX by extY of them from
    // (orgX, orgY).
    int gridWs = 0, gridHs = 0;
    int extX = 0, extY = 0;
    int orgX = 0, orgY = 0;
};

// zoom 1000 shows the whole grid, smaller values magnify (at least 1);
// pans 0 to 10000, 5000 centred. The grid must have a positive size.
PageViewFrame print_pageviewframe(RECT rect, int cols, int rows, float tileW, float tileH, float scale, int zoom,
                                  int panX, int panY);

// The factor by which the page drawing's logical units are refined so that
// small or strongly magnified views keep their precision; a and b are the
// shown width and height of the page area in pixels.
int print_pageviewprecision(double a, double b, int oldSystem);

