// Page placement and scale of a print layout: the drawing-units ladder and
// the page-grid arithmetic shared by the placement, the page count and the
// views that apply limits of their own.
#pragma once

class PrintLayout;
struct CutPoint;

// 1 when the system is an old one (major version 4 or lower): its device
// coordinates are 16-bit, so the scale ladder is ten times tighter.
extern int oldWindowsVersion;

// Drawing units per inch for a template spanning spanX by spanY inches
// (each the larger of the size and the distance of either edge from the
// origin). *matched is false when no row of the ladder holds the spans;
// the result is then the ladder's smallest scale. Shows nothing.
float print_scaleforspan(float spanX, float spanY, int oldSystem, bool* matched);

// Pages needed along one direction: ceil(span / tile) in double, so huge,
// infinite or not-a-number spans and zero tiles never reach an int.
double print_pagecount(double spanInches, double tileInches);

// Page counts that pass: both between 0 and 200 and at most 2000 pages.
bool print_pagecountok(double cols, double rows);

// Truncation toward zero that saturates instead of overflowing (NaN gives 0).
int print_truncint(double v);
// A count that may be huge or not a number, as an int that keeps its sign,
// within half the int range so that sums of counts stay representable.
int print_countasint(double n);

// The layout's drawing scale for a box of its extents (minX, minY, maxX,
// maxY in the joint's units), as chooseScale picks it but without telling
// anyone: paint code reports a refusal in the joint's messages instead.
float print_scaleforbox(const PrintLayout& layout, const CutPoint& box, bool* matched);

// The refusal of a template whose drawing scale falls below 100 units per inch.
inline constexpr const char* PRINT_TOO_LARGE_TEXT =
    "error: Joint is too large to accurately draw. Try entering feet or meters instead of inches or mm.";
