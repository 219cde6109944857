// Points on a cylinder, and turning a flat point around a cylinder of radius
// radius1: shared by the pipe and the cylinder-like cone.
#pragma once

#include "geometry/cut_point.h"

// Moves flat.y by whole circumferences into [refY - h, refY + h) with
// refY = radius1 * refAngle and h half the circumference, then sets the angle
// from y. Returns the angle added; 0 for a radius of 0 or a point or
// reference that is not finite, which are left unchanged.
float cylinder_wrap_near_angle(float radius1, CutPoint* flat, float refAngle);

// Moves flat by dAngle around the axis; 0 (and nothing moved) for dAngle 0.
int cylinder_rotate(float radius1, CutPoint* flat, float dAngle);

// out = the point at radius r, axial z and the given angle around the axis,
// with param and angle set to that angle and tag 0.
void cylinder_point(CutPoint* out, float r, float z, float angle);
