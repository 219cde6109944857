// Annotation of the 3D view: the joint's coordinate axes with their end
// labels, the label of a reference line on a component, and the quad that
// shows a component's axis line. The axes and the axis line's colour follow
// the "Annotate" setting.
#pragma once

struct CutPoint;
class JointFace;
class SceneModel;

// Fixed colours.
inline constexpr int AXIS_X_COLOUR = static_cast<int>(0xFF780000u);
inline constexpr int AXIS_Y_COLOUR = static_cast<int>(0xFF00C800u);
inline constexpr int AXIS_Z_COLOUR = static_cast<int>(0xFF0000C8u);
inline constexpr int AXIS_LINE_PLAIN_COLOUR = static_cast<int>(0xFF6E6E6Eu);

// Three double-headed arrows of half-length length along X, Y and Z, six-sided
// tubes of width thickness (0: length / 100), with a label of size
// 10 x thickness beyond each end; only while "Annotate" is not 0. Returns 0.
int model3d_addaxes(JointFace* joint, int mesh, float length, float thickness, const char* labelXplus,
                    const char* labelXminus, const char* labelYplus, const char* labelYminus,
                    const char* labelZplus, const char* labelZminus);

// The label of one reference line at origin in the plane of axisU and axisV:
// the relief symbol code symbol (1 or 2) and beside it the letter 'H' (hole),
// 'P' (plug, the whole label 30 % smaller), '2' or '1' (end cut directions;
// the '1' turned half a turn). colour 0 means "LineColorGuidelines". The axes
// are the caller's to keep: they are taken as copies.
void model3d_addguidelabel(SceneModel* scene, int mesh, const CutPoint& origin, CutPoint axisU, CutPoint axisV,
                           float size, int colour, int symbol, int isHole, int isPlug, int isDirection2,
                           int isDirection1);

// One quad of a component's axis line with corners a, b, c, d. plain: the
// quad d, c, a, b in grey. Otherwise the quad c, d, b, a (wound the other
// way) in colour, or in "LineColorAxis" while "Annotate" is not 0 and both
// |b| and |d| are within limit. offset (or null) moves every vertex.
void model3d_addaxisline(JointFace* joint, int mesh, float b, float d, int plain, const CutPoint& cornerA,
                         const CutPoint& cornerB, const CutPoint& cornerC, const CutPoint& cornerD, float limit,
                         int colour, const float* offset);
