#include "model3d/plate_builder.h"

// The plate mesher is not part of the program yet: the builder writes
// nothing and leaves the caller's size as it is, so a module's 3D answer
// still adds its parts (showing empty meshes).
int model3d_buildplate(JointFace*, int, int, int, const CutPoint*, float*, float*, int, int, int)
{
    return 0;
}
