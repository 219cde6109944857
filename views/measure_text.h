// The arithmetic of the mouse on a template tab: the status text of the
// pointer and of a measurement, and the pan and zoom steps of a drag.
#pragma once

#include <string>

// Significant digits of a shown value: 2 below 0.001, else
// trunc(log10 |v| + 3.001); one fewer unless the units are millimetres;
// at least 3.
int measure_digits(float v, bool millimetres);
// "2D M w:dx l:dy d:d" while measuring, "2D w:x l:y" otherwise.
std::string measure_statustext(bool measuring, float a, float b, bool millimetres);
// A pan position moved by a drag of delta pixels over a window extent
// pixels wide, held within 0 to 10000; unchanged for a zero extent.
int view_panstep(int pan, int delta, int extent);
// A zoom moved by a drag of dy pixels over a window height pixels high
// (2000 units a height) through the carry of part steps, held within 0 to
// 1000. True when a whole step was taken; nothing moves for a zero height.
bool view_zoomstep(int* zoom, float* carry, int dy, int height);
