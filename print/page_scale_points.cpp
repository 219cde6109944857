// Points of the part's surface on the page, shared by the scale passes.
#include "geometry/shape_params.h"
#include "print/page_scale.h"

CutPoint page_surfaceflat(const PageScaleFrame& f, float axial, float angle, float nearAngle)
{
    CutPoint onSurface, flat;
    f.shape->makePoint(&onSurface, f.layout->radius, axial, angle);
    f.shape->toFlat(&onSurface, &flat);
    f.shape->wrapNearAngle(&flat, nearAngle);
    return flat;
}

CutPoint page_surfaceflat(const PageScaleFrame& f, float axial, float angle)
{
    return page_surfaceflat(f, axial, angle, angle);
}

float page_flatx(const PageScaleFrame& f, const CutPoint& flat) { return f.layout->fromUnits(flat.y); }
float page_flaty(const PageScaleFrame& f, const CutPoint& flat) { return f.layout->fromUnits(flat.x); }
