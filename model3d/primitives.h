// Small solids the builders and modules append to one mesh of a scene: a
// ball marker, a straight tube between two points and a pipe wall bent about
// the X axis. Lengths are in the joint's units, angles in radians; every
// triangle is wound so that its right-hand normal points into the solid.
#pragma once

struct CutPoint;
class SceneModel;

// Fixed colours of the bent pipe.
inline constexpr int PRIMITIVE_WALL_COLOUR = static_cast<int>(0xFFDCDCDCu);
inline constexpr int PRIMITIVE_END_COLOUR = static_cast<int>(0xFF1E1E1Eu);

// sides above this leave out a tube's end discs (sides - TUBE_OPEN sides).
inline constexpr int TUBE_OPEN = 100000;

// An icosahedron around centre whose vertices lie 1.0854 x size from it,
// and, when label is neither null nor empty, the label centred on the centre
// as 3D text of that size.
void model3d_addball(SceneModel* scene, int mesh, const CutPoint& centre, float size, int colour,
                     const char* label);

// A tube of radius width / 2 with the given number of flat sides from a to b
// (param, radius, angle and tag of each end ride along), closed by end discs
// unless sides is above TUBE_OPEN. Nothing when a and b coincide.
void model3d_addtube(SceneModel* scene, int mesh, const CutPoint& a, const CutPoint& b, float width, int colour,
                     int sides);

// The point of a bent pipe's wall: diameter across, bendRadius from the X
// axis to the pipe's centre line, bendAngle about X from the x-y plane and
// aroundAngle about the pipe (0 the outside of the bend). Writes x, y, z only.
void model3d_cylinderpoint(CutPoint* out, float bendRadius, float diameter, float bendAngle, float aroundAngle);

// The wall and both end discs of a pipe bent about the X axis from
// startAngle to endAngle, in rings of 0.9 x the joint's resolution; nothing
// when endAngle is not past startAngle.
void model3d_addcylinder(SceneModel* scene, int mesh, float bendRadius, float diameter, float startAngle,
                         float endAngle);
