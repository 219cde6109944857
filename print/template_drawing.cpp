// The template itself: the module's own drawing when it asks for it, the
// hatch marks, then per view its line in the view's style and its reference
// marks, on a device context or into the DXF output.
#include "print/print_layout.h"

#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "print/dash_pen.h"
#include "print/dxf_output.h"
#include "print/template_parts.h"

namespace {

bool isLineKind(int kind) { return kind >= LK_EXTERNAL && kind <= LK_MEASURE; }

}  // namespace

void PrintLayout::drawTemplate(HDC dc)
{
    if (!joint)
        return;
    int printFlags = 0;
    joint->proc(nullptr, WM_USER_GET_PRINTFLAGS, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(&printFlags));
    if (printFlags & PL_MODULEEXTRAS)
        joint->proc(nullptr, WM_USER_DRAWPRINTEXTRAS, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(this));
    if (printFlags & PL_MODULETEMPLATE) {
        joint->proc(nullptr, WM_USER_DRAWPRINTTEMPLATE, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(this));
        return;
    }

    setTextAlign(dc, 0);
    HGDIOBJ previousPen = nullptr;
    if (dc) {
        previousPen = template_selectpen(dc, pens[LK_EXTERNAL]);
        SetTextColor(dc, lineColor(LK_GUIDELINES));
        SetBkMode(dc, TRANSPARENT);
    } else if (dxfOut) {
        dxfOut->setLayer(LK_EXTERNAL);
    }

    if (dc)
        template_drawhatchmarks(*this, dc);

    const char* units = joint->getS("Units");
    ShapeParams* shape = partParams();
    LabelFonts fonts;
    CutPath P;
    CutPath E;
    for (TemplateView* view : joint->paths.viewGroup(part)) {
        if (!view)
            continue;
        view->buildPath(&P, units, onScreen, shape, joint, part);
        if (P.count() < 2)
            continue;
        E.copyContinuous(&P);

        // The view's pen is its line kind of the layout (its lineKind names
        // the line in the store).
        const int kind = view->pen;
        const int style = print_linestyle(kind);
        DashPen pen;
        if (dc) {
            if (isLineKind(kind))
                template_selectpen(dc, pens[kind]);
            pen.attachDc(dc, scale);
            template_setstylepattern(pen, style);
        } else {
            pen.attachDxf(dxfOut, 1);
            pen.setDashGap(1, 0);
            if (dxfOut)
                dxfOut->setLayer(kind);
        }
        if (!(view->flags & VIEW_NOT_DRAWN) && style != LS_NONE) {
            if (onScreen)
                pen.scalePattern(fromUnits(E.length()) / 30);
            drawPath(&pen, &E);
        }
        template_drawreferencemarks(*this, dc, view, E, fonts);
    }

    if (dc) {
        fonts.restore(dc);
        SelectObject(dc, previousPen);
    }
}
