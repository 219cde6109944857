/*
 * Keeps what one drawing pass needs: device context, pens, view settings, units and the part's
 * surface data. setup stores the view and part, works out how the template's thickness changes the
 * wrap, and readies the path collector. Line styles and colours are looked up in the settings by
 * line kind. createPens relies on scale, so that must be set beforehand; the destructor releases
 * pens, paths and an owned context.
 */
#include "print/print_layout.h"

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "app/common/text_utils.h"
#include "geometry/shape_params.h"
#include "geometry/units.h"
#include "print/print_paths.h"
#include "print/printer_records.h"

#include <strings.h>

namespace {

// Both tables are indexed directly by line kind, so their order must follow the kind values;
// isKind guards the access.
const char* const styleKeys[] = {"LineStyleExternal", "LineStyleInternal", "LineStyleGuidelines", "LineStyleAxis",
                                 "LineStyleMeasure"};
const char* const colorKeys[] = {"LineColorExternal", "LineColorInternal", "LineColorGuidelines", "LineColorAxis",
                                 "LineColorMeasure"};

bool isKind(int kind) { return kind >= 0 && kind <= LK_MEASURE; }

bool millimetres(JointWindow* joint)
{
    // Without a joint the units are empty and count as inches, as does a null text. The second
    // character is read only when the first is an m.
    const char* units = joint ? joint->getS("Units") : "";
    return units && units[0] == 'm' && units[1] == 'm';
}

}  // namespace

PrintLayout* currentPrintLayout = nullptr;

int print_linestyle(int kind)
{
    // An unknown kind and an unrecognised setting both fall back to solid, so a line is left out
    // only on an explicit NONE.
    if (!isKind(kind))
        return LS_SOLID;
    const char* style = settings_text(styleKeys[kind]);
    if (!strcasecmp(style, "SOLID"))
        return LS_SOLID;
    if (!strcasecmp(style, "NONE"))
        return LS_NONE;
    if (!strcasecmp(style, "DASHED"))
        return LS_DASHED;
    if (!strcasecmp(style, "DOTTED"))
        return LS_DOTTED;
    return LS_SOLID;
}

// Every layout reads the printer's page metrics: the printer is taken first.
PrintLayout::PrintLayout(JointWindow* owner) : joint(owner) { print_requireprinter(); }

PrintLayout::~PrintLayout()
{
    deletePens();
    // Only a context handed over by setDC is ours; one a drawing pass left
    // in hdc belongs to that pass.
    if (ownedDc_)
        DeleteDC(ownedDc_);
    if (printPaths) {
        printPaths->clear();
        delete printPaths;
        printPaths = nullptr;
    }
    // Users of the global test it for null, so it must not go on pointing to a destroyed layout.
    if (currentPrintLayout == this)
        currentPrintLayout = nullptr;
}

// Takes ownership: the destructor deletes this context, so the caller must not.
void PrintLayout::setDC(HDC dc)
{
    hdc = dc;
    ownedDc_ = dc;
    if (printPaths)
        printPaths->hdc = dc;
}

void PrintLayout::setup(float partRadius, int layoutFlags, int partIndex, int screen, int viewZoom, int viewPanX,
                        int viewPanY)
{
    radius = partRadius;
    flags = layoutFlags;
    onScreen = screen;
    part = partIndex;
    zoom = viewZoom;
    panX = viewPanX;
    panY = viewPanY;
    dxfJustify = DXF_JUSTIFY_LEFT;

    // Relies on part, which is stored above.
    ShapeParams* shape = partParams();
    partKind = joint ? joint->componentType(part) : 0;
    const float thickness = parse_float(settings_text("TemplateThickness")) *
                            units_factor(settings_text("TemplateThicknessUnits"), joint ? joint->getS("Units") : "");

    // The ratio of the radius at half the thickness to the part's radius: radius 2 and thickness
    // 0.1 give 1.025. Radius 0 would divide by zero and gets 1.
    const float pipeFactor = radius != 0 ? thickness / (2 * radius) + 1 : 1;
    wrapFactor = 1;
    if (partKind == SHAPE_PIPE) {
        wrapFactor = pipeFactor;
    } else if (partKind == SHAPE_CONE && shape) {
        // A cone with a half angle takes the thickness up in offsetCone and keeps wrapFactor 1.
        // With half angle 0 it is a cylinder and is treated like a pipe.
        if (shape->halfAngle != 0) {
            if (thickness != 0)
                shape->offsetCopy(shape->radius1 + thickness, &offsetCone);
            else
                offsetCone.scaleFrom(shape, 1);
        } else {
            wrapFactor = pipeFactor;
        }
    }

    if (!shape)
        return;  // no surface for this part: nothing to collect lines for
    // The collector is created once and afterwards emptied, so lines of an earlier setup do not
    // return.
    if (!printPaths)
        printPaths = new PrintPaths(nullptr, shape, this);
    else
        printPaths->clear();
}

float PrintLayout::toUnits(float inches) const
{
    // Tile sizes are in inches but the drawing is in the joint's units: 2 inches become 50.8 in a
    // millimetre joint. fromUnits is the inverse.
    return millimetres(joint) ? inches * 25.4f : inches;
}

float PrintLayout::fromUnits(float value) const
{
    return millimetres(joint) ? value / 25.4f : value;
}

ShapeParams* PrintLayout::partParams() const
{
    return joint ? joint->shape(part) : nullptr;
}

const char* PrintLayout::layoutUnits() const
{
    return joint ? joint->getS("Units") : "";
}

COLORREF PrintLayout::lineColor(int kind) const
{
    // The black-and-white setting affects printing alone; the screen keeps its colours.
    if (!onScreen && parse_int(settings_text("PrintBW")) != 0)
        return hex_to_colorref("000000");
    return hex_to_colorref(isKind(kind) ? settings_text(colorKeys[kind]) : "");
}

void PrintLayout::deletePens()
{
    for (HPEN& pen : pens) {
        if (pen)
            DeleteObject(pen);
        // Nulled so that a repeated call, as from createPens and then the destructor, does not
        // delete a handle twice.
        pen = nullptr;
    }
}

void PrintLayout::createPens(float widthInches)
{
    // Old pens are freed first, which lets this be called again after a change of scale or
    // colours.
    deletePens();
    // Inches times scale gives logical units: 0.05 at scale 100 is 5, and the half width is cut to
    // 2. A width of 0, set outright or reached by cutting, means a pen one pixel wide under any
    // mapping.
    const float w = widthInches * scale;
    const int full = static_cast<int>(w);
    const int half = static_cast<int>(w * 0.5f);
    pens[LK_EXTERNAL] = CreatePen(PS_SOLID, full, lineColor(LK_EXTERNAL));
    pens[LK_INTERNAL] = CreatePen(PS_SOLID, full, lineColor(LK_INTERNAL));
    pens[LK_GUIDELINES] = CreatePen(PS_SOLID, half, lineColor(LK_GUIDELINES));
    pens[LK_AXIS] = CreatePen(PS_SOLID, 0, lineColor(LK_AXIS));
    pens[PEN_PAGEGRID] = CreatePen(PS_SOLID, 0, RGB(0xD4, 0xD4, 0xFF));
    pens[LK_MEASURE] = CreatePen(PS_SOLID, half, lineColor(LK_MEASURE));
}
