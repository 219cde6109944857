// One paint of a drawing: the device context, the blocks being drawn, and
// the drawing of the kinds that go pixel by pixel (lines, patterned circles)
// or through fonts (texts).
#pragma once

#include "dxf/drawing_mapping.h"
#include "dxf/drawing_store.h"
#include "platform/win_gdi.h"

#include <vector>

struct RenderPass {
    Drawing& drawing;
    HDC dc;
    std::vector<std::uint32_t> inProgress; // blocks being drawn

    void entity(const EntityHeader& header, const DxfPayload& payload, const EntityTransform& transform);
    // The block's entities through the transform, BYBLOCK ones in the colour
    // number given; nothing for a block being drawn already.
    void drawBlock(std::uint32_t block, int colorNumber, const EntityTransform& transform);
};

// The colour number an entity is drawn in, its layer's for BYBLOCK and
// BYLAYER; -1 when its layer is off.
int drawing_entitycolor(const Drawing& drawing, const EntityHeader& header);
COLORREF drawing_rgb(int colorNumber);

// One line of single pixels between two device points, clipped to the
// view's rectangle; two equal ends set nothing.
void drawing_pixelline(Drawing& drawing, HDC dc, COLORREF color, int x1, int y1, int x2, int y2);

// One segment in the entity's coordinates, drawn with the line type's
// pattern scaled by s, starting `phase` into the pattern.
void drawing_patternline(Drawing& drawing, HDC dc, const DxfLineType& lineType, double x1, double y1, double x2,
                         double y2, COLORREF color, double s, double phase, const EntityTransform& transform);

// A LINE, with its line type's pattern centred between its ends when the
// pattern is long enough to be seen.
void drawing_renderline(Drawing& drawing, HDC dc, const DxfLine& line, COLORREF color, const DxfLineType* lineType,
                        double lineTypeScale, const EntityTransform& transform);

// The number of chords of a patterned circle: about 5 pixels each, 8 to 100.
int drawing_circlechords(double pixelsPerUnit, double circumference);

// A CIRCLE with a pattern, as chords that carry the pattern around; false
// when the circle is to be drawn whole instead.
bool drawing_patterncircle(Drawing& drawing, HDC dc, const DxfCircle& circle, COLORREF color,
                           const DxfLineType& lineType, double lineTypeScale, const EntityTransform& transform);

// A TEXT in a TrueType font scaled to the view and placed by its justification.
void drawing_text(Drawing& drawing, HDC dc, const EntityHeader& header, const DxfText& text,
                  const EntityTransform& transform);
