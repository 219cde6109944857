// Points of the part's surface on the page, and the counting of marks,
// shared by the scale passes.
#include "geometry/template_seam.h"
#include "print/page_scale.h"

#include <cmath>

CutPoint page_surfaceflat(const PageScaleFrame& f, float axial, float angle, float nearAngle)
{
    return seam_surface_flat(*f.shape, f.layout->radius, axial, angle, true, nearAngle);
}

CutPoint page_surfaceflat(const PageScaleFrame& f, float axial, float angle)
{
    return page_surfaceflat(f, axial, angle, angle);
}

// The axes swap here: flat y runs along the circumference and becomes page x, flat x runs along
// the axis and becomes page y.
float page_flatx(const PageScaleFrame& f, const CutPoint& flat) { return f.layout->fromUnits(flat.y); }
float page_flaty(const PageScaleFrame& f, const CutPoint& flat) { return f.layout->fromUnits(flat.x); }

bool page_marksdistinct(const PageScaleFrame& f, double spacingInches)
{
    // At 100 pixels per inch, a spacing of 0.25 gives 25 pixels and passes; 0.005 gives half a
    // pixel and fails.
    const double pixels = std::fabs(spacingInches) * f.pixelsPerInch;
    return std::isfinite(pixels) && pixels >= 1;
}

bool page_markrange(double first, double last, long long* lastIndex)
{
    if (!std::isfinite(first) || !std::isfinite(last) || last < first)
        return false;
    const double span = std::floor(last) - first;
    // Checked before the cast so the span fits the integer. From -2 to 6.2 the span is 8, meaning
    // nine marks.
    if (span + 1 > PAGE_MARKS_MAX)
        return false;
    *lastIndex = static_cast<long long>(span);
    return true;
}
