// The solid of one plate component, built into the scene mesh of the
// component's number from the component's render views.
#pragma once

struct CutPoint;
class JointFace;

// reserved is not read (the modules pass their build message's wParam);
// offset (or null) moves every vertex; width (across the plate) and length
// (along it) are the caller's plate size and receive the size used; the two
// modes say how each is used, as model3d_buildpart's end modes. Always 0.
int model3d_buildplate(JointFace* joint, int reserved, int component, int steps, const CutPoint* offset,
                       float* width, float* length, int widthMode, int lengthMode, int flags);
