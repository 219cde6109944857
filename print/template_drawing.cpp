// Placeholder until the template drawing lands.
#include "print/print_layout.h"

int PrintLayout::preparePaths(int)
{
    return 1;
}

void PrintLayout::drawTemplate(HDC) {}

void PrintLayout::drawPath(DashPen*, CutPath*) {}
