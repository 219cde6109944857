// The cone branch module's GenPath: the 3D cut lines of a component and
// then its template lines.
#include "modules/cone/conebranch.h"

#include "modules/pipe/module_kit.h"

int conebranch_genpath(JointWindow* joint, int what, int component, int set, int count)
{
    return kit_genpath(joint, what, component, set, count, conebranch_genpath3d, conebranch_genpath2d);
}

int conebranch_genpath3d(JointWindow*, int, int, int)
{
    return 0;
}

int conebranch_genpath2d(JointWindow*, int, int)
{
    return 0;
}
