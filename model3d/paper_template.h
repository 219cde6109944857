// The paper template of one line of a component as it lies wrapped on the
// part: the template's external and internal lines as thin tubes at half
// the template material's thickness above the surface, solid or dashed as
// the line style settings say.
#pragma once

class CutPath;
class JointFace;
class ShapeParams;

// component is also the mesh; index the line's place in the component's
// render views (for the test whether both lines are one); radius the flat
// radius of the mapping; lineLength the external line's length (and the
// internal one's when that is absent or not drawn). Either line may be
// null. flags bit 0 halves the tube widths. Returns 0.
int model3d_addtemplate(JointFace* joint, int component, int index, ShapeParams* shape, float radius,
                        const char* units, unsigned mapFlags, float lineLength, const CutPath* externalLine,
                        const CutPath* internalLine, unsigned flags);
