// What the node's line generators share: the step count of a sweep, the
// module's template answer asked as the host asks it, and one sweep of the
// point function into a 3D cut line.
#pragma once

struct NodeGeometry;
class JointWindow;

// count when positive, else the print steps of the pipe's circumference.
int node_sweep_steps(JointWindow* joint, const NodeGeometry& g, int c, int count);
// WM_USER_HASTEMPLATE asked of the module (answer preset 0).
bool node_asks_template(JointWindow* joint, int c);
// Empties both 3D cut lines of ends 0 .. ends - 1 of component c.
void node_clear_cut_lines(JointWindow* joint, int set, int c, int ends);
// Sweeps the 3D cut line [set][c][end][kind] through the point function.
int node_sweep(JointWindow* joint, int set, int c, int end, int kind, float r1, float r2, int steps,
               unsigned flags);
