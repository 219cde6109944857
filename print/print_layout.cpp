// Until the layout engine lands a layout draws nothing: it has no paths, so
// every layout reports nothing to print.
#include "print/print_layout.h"

#include "app/joint_window.h"
#include "platform/win.h"

PrintLayout* currentPrintLayout = nullptr;

PrintLayout::PrintLayout(JointWindow* owner) : joint(owner) {}

PrintLayout::~PrintLayout()
{
    if (dc)
        DeleteDC(dc);
    if (currentPrintLayout == this)
        currentPrintLayout = nullptr;
}

void PrintLayout::setDC(HDC newDc)
{
    if (dc && dc != newDc)
        DeleteDC(dc);
    dc = newDc;
}

void PrintLayout::setup(float, int layoutFlags, int component, int, float, float, float)
{
    flags = layoutFlags;
    part = component;
}

int PrintLayout::preparePaths(int)
{
    return 1;
}

void PrintLayout::placeOnPages(float, float)
{
    pageColumns = 0;
    pageRows = 0;
}

int PrintLayout::checkPageCount()
{
    return 0;
}

void PrintLayout::printPages() {}

void PrintLayout::printReport() {}

ShapeParams* PrintLayout::partParams()
{
    return joint ? joint->shape(part) : nullptr;
}

void PrintLayout::wrapPoint(PrintLayout*, CutPoint*, float*) {}
