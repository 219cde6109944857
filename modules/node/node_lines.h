// The node's lines: the GenPath driver, the end cuts and miter cuts, the
// holes each pipe cuts into the components before it, their templates
// combined by bevel keyword, and the merging of overlapping holes.
//
// Component c has node_cutcount ends: end 0 of a branch is its end cut,
// end 0 of a mitered header piece its miter cut, and every other end k the
// hole that its partner cuts into c (k + 1 for the header and the header
// pieces, c + k for a branch); every end of the plain header is a hole.
#pragma once

class CutPath;
class JointWindow;

int node_genpath(JointWindow* joint, int what, int component, int set, int count);
int node_cutcount(JointWindow* joint, int n, int c);
int node_gencutlines(JointWindow* joint, int c, int set, int count);
int node_genholelines(JointWindow* joint, int c, int set, int count);
int node_maptemplate(JointWindow* joint, int c, int set, int k);
int node_crossings(JointWindow* joint, int c, CutPath* out, const CutPath* A, const CutPath* B, int tag);
int node_mergeholes(JointWindow* joint, int c, int set);

// The answers the module gives the host for these lines: whether component
// c has a template (JointCount of 2 or more and no error listed for the
// whole component), and the path mode of an end (PM_ENDCUT for end 0 of a
// branch and of a mitered header piece, PM_HOLECUT otherwise).
int node_has_template(JointWindow* joint, int c);
int node_path_mode(bool mitered, int c, int end);

// Appends a copy of the first point of a hole line of 3 or more points
// whose last point lies more than 0.0001 from it.
void node_close_hole_line(CutPath* line);

// Inside-line points whose param lies in a span where the outside line runs
// on the own surface (tag low byte own) take the tag own: a span opens at
// the first point of such a run and closes at the first point after it, or
// at the line's last point, which never opens one.
void node_retag_inside(const CutPath* outside, CutPath* inside, int own);

// A parameter on the 0.0001 grid of end-cut and miter points.
bool node_on_grid(float param);
