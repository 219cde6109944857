// Node joints for the geometry tests: pipes given as numbers, the branch
// table and surfaces refreshed as the module procedure will on a change,
// end cuts swept and unrolled through the host's generator, and the
// pipes' axes in the joint frame worked out again from the parameters in
// double precision, so that the module's own frames are checked rather
// than reused.
#pragma once

#include <array>
#include <vector>

#include "geometry/cut_point.h"
#include "node_fixture.h"

struct NodePipeSetup {
    double od = 5.0, wall = 0.5;
    double angle = 0.0;  // degrees
    double displacement = 0.0, offset = 0.0;
    double rotation = 0.0;  // degrees
};

class NodeGeometryTest : public NodeTest {
protected:
    // A joint of the variant with these pipes (pipe 0 the header); mitered
    // joints take the miter angle in degrees.
    JointWindow* makeNode(int variant, const std::vector<NodePipeSetup>& pipes, double miter = 130.0);
    // Empties the branch table and makes the surfaces again from the
    // parameters, as a parameter change does.
    void refresh();
    CutPoint point(int c, int e, float r1, float r2, float a, unsigned flags = 0);
    // The end-0 line of component c swept (r1, r2) into the print set's 3D
    // line and unrolled onto its template (kind) at the outside radius.
    void sweepEnd0(int c, float r1, float r2, int kind = 0, unsigned flags = 0);

    // Component c's axis in the joint frame from the parameters: a point
    // on it and its unit direction.
    void axis(int c, std::array<double, 3>* origin, std::array<double, 3>* direction) const;
    double axisDistance(int c, const CutPoint& p) const;
    // Own-frame coordinates of a joint point for a header piece (0 or 1),
    // from the parameters.
    std::array<double, 3> pieceFrame(int piece, const CutPoint& p) const;

    std::vector<NodePipeSetup> layout;
    double miterDegrees = 130.0;
};
