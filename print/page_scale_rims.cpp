// The rims of a cone in 20° sections drawn
// by the guideline style; one continuous line per rim in DXF.
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "print/page_scale.h"

namespace {

constexpr float kDegree = GEOM_PI / 180.0f;

// Angles arrive in degrees and become radians here. draw chooses between a line to the point and a
// bare move.
void rimPoint(const PageScaleFrame& f, float axial, float deg, float nearDeg, bool draw)
{
    const CutPoint p = page_surfaceflat(f, axial, deg * kDegree, nearDeg * kDegree);
    if (draw)
        f.layout->pageLineTo(f.dc, page_flatx(f, p), page_flaty(f, p), f.px, f.py);
    else
        f.layout->pageMoveTo(f.dc, page_flatx(f, p), page_flaty(f, p), f.px, f.py);
}

// Covers 20° from start. Dotted draws 0 to 2 and 10 to 12; dashed draws three 5° strokes and
// leaves 15 to 20 open; other styles draw four strokes and so meet the next section. Each point
// passes start as nearDeg, so a section has one reference angle.
void section(const PageScaleFrame& f, float axial, float start, int style)
{
    rimPoint(f, axial, start, start, false);
    if (style == LS_DOTTED) {
        rimPoint(f, axial, start + 2, start, true);
        rimPoint(f, axial, start + 10, start, false);
        rimPoint(f, axial, start + 12, start, true);
        return;
    }
    // Dashed sections stop short by one 5° gap.
    const int strokes = style == LS_DASHED ? 3 : 4;
    for (int i = 1; i <= strokes; ++i)
        rimPoint(f, axial, start + 5.0f * i, start, true);
}

}  // namespace

void page_drawrims(const PageScaleFrame& f, int style)
{
    const float rims[] = {f.shape->eval(9, 0), f.shape->eval(10, 0)};
    for (const float axial : rims) {
        if (f.dxf()) {
            // Steps of 5° from -180° to 180° close the rim; i = 0 merely moves, which keeps it one
            // line.
            for (int i = 0; i <= 72; ++i)
                rimPoint(f, axial, -180.0f + 5.0f * i, -180.0f + 5.0f * i, i > 0);
            continue;
        }
        for (int start = -180; start < 180; start += 20)
            section(f, axial, static_cast<float>(start), style);
    }
}
