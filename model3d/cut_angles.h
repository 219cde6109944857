// The circumferential positions at which a component's wall grid needs a
// column so that the mesh follows its template lines: where each line
// starts, ends, turns back, has a corner or jumps, with a few neighbours.
#pragma once

#include <vector>

class JointFace;

// Pipe (and plate, r <= 0): arc-length positions from the component's render
// views, then the quarter turns when r > 0, and finally 0. Nothing at all
// when the last view read has an empty box.
void model3d_cutangles_pipe(JointFace* joint, std::vector<float>* list, int component, int n, float r);
// Cone: positions r x angle from the views that are not end cuts, with their
// neighbours, then -r pi/2, 0 and r pi/2.
void model3d_cutangles_cone(JointFace* joint, std::vector<float>* list, int component, int n, float r);
