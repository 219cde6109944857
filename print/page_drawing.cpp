// The measuring aids around a template: the page and scale frames of the
// drawing, its text sizes and level of detail, then the scales, guidelines
// and rims. The font and pen in use before are selected again at the end.
#include "print/print_layout.h"

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "geometry/shape_params.h"
#include "print/dxf_output.h"
#include "print/page_metrics.h"
#include "print/page_scale.h"

#include <cmath>

namespace {

bool jointInInches(JointWindow* joint)
{
    // Only the first two letters count, and a missing joint or setting means not inches. Testing
    // the first letter before the second keeps an empty string from being read past its end.
    const char* units = joint ? joint->getS("Units") : nullptr;
    return units && units[0] == 'i' && units[1] == 'n';
}

// Device pixels per inch of template between the extents' arc ends.
float screenResolution(const PrintLayout& l, HDC dc, float px)
{
    const float inches = l.fromUnits(l.extents.z - l.extents.x);
    // 1000 lies above every tick and number threshold in deviceFrame, so an empty extent hides no
    // detail.
    if (inches == 0)
        return 1000;
    // Both ends are measured from px. An extent 10 inches wide whose ends land 960 pixels apart
    // gives 96.
    POINT ends[2] = {{static_cast<LONG>((l.fromUnits(l.extents.x) - px) * l.devScaleX), 0},
                     {static_cast<LONG>((l.fromUnits(l.extents.z) - px) * l.devScaleX), 0}};
    LPtoDP(dc, ends, 2);
    return std::fabs(static_cast<float>(ends[1].x - ends[0].x)) / std::fabs(inches);
}

// The visible part of the graphics window as a scale frame in joint units;
// false when the joint has no window to measure.
bool visibleFrame(PrintLayout& l, HDC dc, PageScaleFrame& f)
{
    // Both checks come before the first write to f, so a false return leaves the frame as the
    // caller filled it.
    RECT rc{};
    if (!l.joint || !l.joint->hwndGraphics || !GetClientRect(l.joint->hwndGraphics, &rc))
        return false;
    if (l.devScaleX == 0 || l.devScaleY == 0)
        return false;
    // A RECT is laid out as two POINTs, left-top and right-bottom, so both corners convert in one
    // call.
    DPtoLP(dc, reinterpret_cast<POINT*>(&rc), 2);
    // Dividing by the device scale gives inches, which become joint units before the origin is
    // added.
    f.FL = l.originX + l.toUnits(rc.left / l.devScaleX);
    f.FT = l.originY + l.toUnits(rc.top / l.devScaleY);
    f.FR = l.originX + l.toUnits(rc.right / l.devScaleX);
    f.FB = l.originY + l.toUnits(rc.bottom / l.devScaleY);
    return true;
}

// Fills the frame in inches first, then in joint units, and last the resolution, which needs px.
// The type decides how far the frame reaches from the tile's top left corner: the page grid for 1,
// the tiles needed to span the extents for 2, otherwise one tile.
void deviceFrame(PrintLayout& l, HDC dc, int col, int row, int type, PageScaleFrame& f)
{
    f.left = l.fromUnits(l.extents.x) + col * f.tileW;
    f.top = l.fromUnits(l.extents.y) + row * f.tileH;
    if (type == 1) {
        f.right = f.left + l.pageCols * f.tileW;
        f.bottom = f.top + l.pageRows * f.tileH;
    } else if (type == 2) {
        // An extent of 20 inches over printable areas of 8 gives 3 tiles; without a usable area
        // size one tile is assumed.
        const float across = pageMetrics.areaWidth > 0
                                 ? std::ceil(l.fromUnits(l.extents.z - l.extents.x) / pageMetrics.areaWidth) : 1;
        const float down = pageMetrics.areaHeight > 0
                               ? std::ceil(l.fromUnits(l.extents.param - l.extents.y) / pageMetrics.areaHeight) : 1;
        f.right = f.left + f.tileW * across;
        f.bottom = f.top + f.tileH * down;
    } else {
        f.right = f.left + f.tileW;
        f.bottom = f.top + f.tileH;
    }
    f.px = f.left;
    f.py = f.top;
    f.FL = l.toUnits(f.left);
    f.FT = l.toUnits(f.top);
    f.FR = l.toUnits(f.right);
    f.FB = l.toUnits(f.bottom);
    const float q = screenResolution(l, dc, f.px);
    f.pixelsPerInch = q;
    if (type == 1) {
        // This replaces the grid limits in joint units with what the window shows. When it fails,
        // the limits set above stay, so the result can be ignored.
        visibleFrame(l, dc, f);
        // Detail drops out as the picture shrinks: at 30 pixels per inch half ticks and numbers
        // remain, but quarter ticks do not.
        f.quarterTicks = q > 40;
        f.halfTicks = q > 20;
        f.numbers = q > 6;
    }
}

// Takes the whole extents as one frame, since DXF output has no tiles. Text sizes are fixed
// because there is no device context to measure a font with.
void dxfFrame(PrintLayout& l, PageScaleFrame& f)
{
    f.FL = l.extents.x;
    f.FT = l.extents.y;
    f.FR = l.extents.z;
    f.FB = l.extents.param;
    f.left = l.fromUnits(f.FL);
    f.top = l.fromUnits(f.FT);
    f.right = l.fromUnits(f.FR);
    f.bottom = l.fromUnits(f.FB);
    f.px = f.left;
    f.py = f.top;
    f.V = 0.2f;
    f.Wd = 0;
    // A cone whose axial origin lies off the part measures from the rim at
    // angle 0: the larger end when end 1 is the larger.
    const ShapeParams* S = f.shape;
    if (f.cone && (S->axialOffset < 0 || S->axialOffset > S->length)) {
        // With length 10 and offset -2 this gives 2 when end 1 is the larger and 12 otherwise.
        const float rim = S->radius1 > S->radius2 ? -S->axialOffset : S->length - S->axialOffset;
        f.scaleY = l.fromUnits(page_surfaceflat(f, rim, 0).x);
    }
}

}  // namespace

// Draws to the device context when there is one, else to the DXF output. The frame is filled
// first, because the drawing steps read their limits, text sizes and level of detail from it.
void PrintLayout::drawPage(HDC dc, int col, int row, float scaleX, float scaleY, int type)
{
    // Starts at 0 so that a joint which leaves it unwritten, or no joint at all, means the
    // standard page.
    int printFlags = 0;
    if (joint)
        joint->proc(joint->hwndDialog, WM_USER_GET_PRINTFLAGS, static_cast<WPARAM>(part),
                    reinterpret_cast<LPARAM>(&printFlags));
    // A set flag implies a joint, so it needs no null test here. The module then draws the page
    // alone, even when the part has no shape parameters.
    if (printFlags & PL_MODULEPAGE) {
        joint->proc(joint->hwndDialog, WM_USER_DRAWPRINTPAGE, reinterpret_cast<WPARAM>(dc),
                    reinterpret_cast<LPARAM>(this));
        return;
    }
    const ShapeParams* S = partParams();
    if (!S || (!dc && !dxfOut))
        return;

    PageScaleFrame f;
    f.layout = this;
    f.dc = dc;
    f.shape = S;
    f.type = type;
    f.cone = S->radius1 != S->radius2;
    f.inches = jointInInches(joint);
    f.lastColumn = col == pageCols - 1;
    f.scaleX = scaleX;
    f.scaleY = scaleY;
    f.tileW = pageMetrics.tileWidth;
    f.tileH = pageMetrics.tileHeight;

    HGDIOBJ fontBefore = nullptr, penBefore = nullptr, scaleFont = nullptr;
    if (dc) {
        deviceFrame(*this, dc, col, row, type, f);
        LOGFONTA lf;
        fontBefore = selectFont(dc, type == 0 ? 0.2f : 0.5f, &lf);
        // The new font's handle is kept because selectFont returns the old one, and the new one
        // has to be deleted at the end.
        scaleFont = GetCurrentObject(dc, OBJ_FONT);
        SIZE digit{0, 0};
        GetTextExtentPoint32A(dc, "2", 1, &digit);
        // The height of a digit in inches, so the scales can space their text by the font actually
        // selected.
        f.V = devScaleY != 0 ? digit.cy / devScaleY : 0;
        if (type == 0) {
            SIZE word{0, 0};
            GetTextExtentPoint32A(dc, "Degrees ", 8, &word);
            f.Wd = devScaleX != 0 ? word.cx / devScaleX : 0;
        }
        if (pens[LK_AXIS])
            penBefore = SelectObject(dc, pens[LK_AXIS]);
        SetBkMode(dc, TRANSPARENT);
    } else {
        dxfFrame(*this, f);
        dxfOut->setLayer(LK_AXIS);
    }

    const bool axisShown = print_linestyle(LK_AXIS) != LS_NONE;
    if (axisShown) {
        setTextAlign(dc, TA_CENTER);
        if (dc)
            SetTextColor(dc, lineColor(LK_AXIS));
        page_drawcircumference(f);
        // Degrees need a round part and enough resolution for readable numbers.
        if (f.numbers && !(flags & LF_PLATE) && radius > 0)
            page_drawdegrees(f);
    }
    if (print_linestyle(LK_GUIDELINES) != LS_NONE && radius > 0)
        page_drawguidelines(f);
    if (axisShown)
        page_drawaxial(f);

    if (dc) {
        // The old font goes back first, since GDI does not delete a font that is still selected.
        SelectObject(dc, fontBefore);
        DeleteObject(scaleFont);
        if (penBefore)
            SelectObject(dc, penBefore);
    }
}
