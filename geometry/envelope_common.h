// What the two region outlines (CutPath::envelope, CutPath::envelopeCrossing)
// share: the seam-aligned continuous copies of both lines, their box, probes
// across the template and the numbering of the finished outline.
#pragma once

#include "geometry/bounds.h"
#include "geometry/cut_path.h"

class ShapeParams;

struct EnvelopeInputs {
    CutPath G;  // first, without seam jumps
    CutPath H;  // second, without seam jumps
    Bounds box; // over both
};

// Fills the copies and the box; false when either line has fewer than two
// points or the receiver has no surface (the caller then takes the fallback).
bool envelope_prepare(EnvelopeInputs* in, const CutPath* receiver, const CutPath* first,
                      const CutPath* second);
// The receiver becomes a plain copy of first.
void envelope_fallback(CutPath* receiver, const CutPath* first);
// The outline's working properties: the receiver's joint, the rest from first.
void envelope_outline_props(CutPath* outline, const CutPath* receiver, const CutPath* first);
// Crossing of the probe A-B with segment k of line: the distance from A, or a
// negative value (seg_cross_point); out carries the tag of the segment's start.
float envelope_cross(CutPoint* out, const float A[2], const float B[2], const CutPath& line, int k);
// Params by arc length from -pi to pi, radius and angle from the surface.
void envelope_number(CutPath* outline, const ShapeParams* S);
float envelope_distance(const CutPoint& a, const CutPoint& b);
// Angle between the vectors a->b and b->c; 0 when either has no length.
float envelope_turn(const CutPoint& a, const CutPoint& b, const CutPoint& c);
