#include "model3d/part_builder.h"

// The wall mesher and its strips are not part of the program yet: the
// builder writes nothing and leaves the caller's ends as they are, so a
// module's 3D answer still adds its parts (showing empty meshes).
int model3d_buildpart(JointFace*, int, int, int, const CutPoint*, float*, float*, int, int, int)
{
    return 0;
}
