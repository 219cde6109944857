// The outline of a bevelled component end that follows the cut through the
// whole wall: pairs of outside and inside points, one pair per point of the
// outside 3D cut line, turned into a closed template line. Modes 2 and 3
// rewrite the outside and inside template lines instead.
#pragma once

class CutPath;
class ShapeParams;
struct CutPoint;

// mode: low four bits; 0 plain pairs, 1 pairs clipped against the partner's
// lines, 2 and 3 multi-pass. partnerA and partnerB may be null in mode 0.
int cutpath_genbevel(CutPath* out, int index, CutPath* outer3D, CutPath* inner3D, CutPath* outerFlat,
                     CutPath* innerFlat, CutPath* partnerA, CutPath* partnerB, int end, int mode);
int cutpath_genbevel_multi(CutPath* out, int index, CutPath* outer3D, CutPath* inner3D,
                           CutPath* outerFlat, CutPath* innerFlat, CutPath* partnerA,
                           CutPath* partnerB, int end, int mode);
// Angle around the shape's axis and radius on its outside surface of a 3D
// point (for a plate: angle = x, radius 0).
void cutpoint_setpolar(const ShapeParams* shape, CutPoint* point);
