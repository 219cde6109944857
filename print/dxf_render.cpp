// The DXF drawing pass: the component's template drawn as one sheet at
// scale 1 in the joint's own units, with the page drawing, the footer texts
// and labels, the template lines and the ordinate lines.
#include "print/dxf_render.h"

#include "print/print_layout.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_window.h"
#include "print/dxf_output.h"
#include "print/print_paths.h"

#include <cmath>
#include <cstring>

float dxf_keepreference(float placed, float least, float most, int inchJoint)
{
    // The extents are in the joint's units; the halving is on the whole
    // number of their sum.
    const float factor = inchJoint ? 1.0f : 25.4f;
    const float v = placed * factor;
    if (v < least || v > most)
        return static_cast<float>(static_cast<int>(least + most) / 2) / factor;
    return placed;
}

int PrintLayout::renderDxf(DxfOutput* dxf)
{
    dxfOut = dxf;
    hdc = nullptr;
    float refX = 0, refY = 0;
    if (preparePaths(0) == 1)
        return DXF_RENDER_NOTHING;
    placeOnPages(&refX, &refY);

    const char* units = joint ? joint->getS("Units") : nullptr;
    const int inchJoint = units && std::strcmp(units, "in") == 0;
    refX = dxf_keepreference(refX, extents.x, extents.z, inchJoint);
    refY = dxf_keepreference(refY, extents.y, extents.param, inchJoint);

    pageCols = pageRows = 1;
    scale = 1;
    originX = originY = 0;
    viewExtX = viewExtY = 0;
    devScaleX = devScaleY = 1;

    drawPage(nullptr, 0, 0, refX, refY, 1);
    int printFlags = 0;
    if (joint)
        joint->proc(joint->hwndDialog, WM_USER_GET_PRINTFLAGS, static_cast<WPARAM>(part),
                    reinterpret_cast<LPARAM>(&printFlags));
    if (!(printFlags & PL_NOFOOTER) && print_linestyle(LK_AXIS) != LS_NONE)
        drawFooter(nullptr, 0, 0, refY, 0);
    drawTemplate(nullptr);
    if (printPaths)
        printPaths->draw();
    if (dxfOut)
        dxfOut->flush();
    return DXF_RENDER_DRAWN;
}
