// The drawing of a rotated linear dimension: measured points, dimension line,
// text, arrowheads and extension lines, sized by its dimension style. The
// store puts it into the dimension's anonymous block; the file writer writes
// the same parts as separate entities.
#pragma once

#include "dxf/drawing_store.h"

#include <cstdint>
#include <string>
#include <vector>

struct DimensionPart {
    DxfPayload payload;  // a DxfPoint, DxfLine, DxfText or DxfSolid
    std::int16_t color;  // the dimension's own colour or one of the style's
};

// The parts in drawing order. A part whose coordinates are not finite (a
// measured point on the dimension line, two measured points with one foot)
// is left out.
std::vector<DimensionPart> dimension_parts(const DxfDimension& dimension, std::int16_t color,
                                           const DxfDimStyle& style);

// The arrowhead of the kind ("ClosedFilled", "Oblique") and end (1 or 2) with
// its tip at (tipX, tipY) pointing along the angle (radians); none for a kind
// not in the arrowhead table.
std::vector<DimensionPart> dimension_arrow(double tipX, double tipY, double angle, double size,
                                           const std::string& kind, int end, std::int16_t color);

// Adds the parts to the block, each with a copy of the header whose kind and
// colour change; answers 1.
int drawing_dimblock(Drawing& drawing, std::uint32_t block, const EntityHeader& header,
                     const DxfDimension& dimension, const DxfDimStyle& style);

// Adds one arrowhead to the block in the header's colour; answers 1.
int drawing_dimarrow(Drawing& drawing, std::uint32_t block, const EntityHeader& header,
                     double tipX, double tipY, double angle, double size, const char* kind, int end);
