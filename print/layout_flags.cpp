// Layout flags of a print, report or DXF export of one component.
#include "print/layout_flags.h"

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/shape_params.h"
#include "print/print_layout.h"

int print_layoutflags(JointWindow* joint, int component)
{
    int flags = LF_WRAPSEAM;
    if (settings_int("FullDiamTemplates") != 0)
        flags |= LF_FULLDIAM;
    if (joint && joint->componentType(component) == SHAPE_PLATE)
        flags |= LF_PLATE;
    return flags;
}
