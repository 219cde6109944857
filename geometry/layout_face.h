// The output a template view is measured for, as the view sees it (the
// print layout): the part's surface, the wrap of the template material
// around it, whether points are taken next to angle 0 first, and the units
// it draws in.
#pragma once

class ShapeParams;
struct CutPoint;

class LayoutFace {
public:
    // Points are wrapped by whole turns next to angle 0 before they are placed.
    virtual bool wrapsNearZero() const = 0;
    // The surface of the part drawn; may be null.
    virtual ShapeParams* partParams() const = 0;
    // Moves a point from the part's surface onto the template material
    // wrapped around it; arc is the point's coordinate around the part.
    virtual void wrapPoint(CutPoint* pt, float* arc) const = 0;
    // The units the layout draws in.
    virtual const char* layoutUnits() const = 0;

    virtual ~LayoutFace() = default;
};
