// One path drawn with a dash pen: on a wrap-around template the line is
// cut where it crosses the seam (the rule is the template seam's own).
#include "print/print_layout.h"

#include "geometry/cut_path.h"
#include "geometry/template_seam.h"

namespace {

// The pen strokes of a drawn line on the layout's dashed primitives.
class LayoutPen final : public SeamPen {
public:
    LayoutPen(PrintLayout& layout, DashPen* pen) : layout_(layout), pen_(pen) {}
    void moveTo(const CutPoint& p) override { layout_.dashMoveTo(pen_, p.y, p.x); }
    void lineTo(const CutPoint& p) override { layout_.dashLineTo(pen_, p.y, p.x); }

private:
    PrintLayout& layout_;
    DashPen* pen_;
};

}  // namespace

void PrintLayout::drawPath(DashPen* pen, CutPath* path)
{
    if (!pen || !path)
        return;
    LayoutPen strokes(*this, pen);
    seam_drawline(*path, path->shape(), (flags & LF_WRAPSEAM) != 0, strokes);
}
