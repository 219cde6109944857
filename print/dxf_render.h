// What the DXF drawing pass does with the reference position: it is kept on
// the template, so the footer's labels stand beside it.
#pragma once

// The reference position placed (inches) when it lies within least..most
// (the extents, in the joint's units: inches when inchJoint, else mm), else
// the middle of the extents as whole units halved toward zero, in inches.
float dxf_keepreference(float placed, float least, float most, int inchJoint);
