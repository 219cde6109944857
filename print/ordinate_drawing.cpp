// Placeholder until the ordinate drawing lands.
#include "print/print_paths.h"

int PrintPaths::measureExtents(Bounds*)
{
    return 0;
}

int PrintPaths::draw()
{
    return 0;
}

int PrintPaths::drawRing(ShapeParams*, float, float, float, float, DashPen*, int)
{
    return 0;
}
