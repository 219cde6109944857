// Where a template line, drawn as the layout draws it (cut at the seam of a
// wrap-around template), begins and ends along the template's width.
#pragma once

class CutPath;
class PrintLayout;

// A drawn point in the layout's flat template coordinates (joint units,
// after the wrap transform): what PrintLayout::dashMoveToFlat takes.
struct DrawnPoint {
    float arc = 0, axial = 0;
};

// The drawn points of the path farthest towards negative and towards
// positive arc; false when nothing of it is drawn.
bool template_drawnends(PrintLayout& layout, CutPath& path, DrawnPoint& low, DrawnPoint& high);
