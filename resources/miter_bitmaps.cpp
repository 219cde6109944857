// The miter joint's pictures, drawn in code when first loaded: the picture of
// its prompt tab (125), its thumbnail (126) and the small icon of its joint
// windows (424). Paper white, outlines in ink, the cut line in blue.
#include "platform/resource_bitmap.h"
#include "resources/art_palette.h"
#include "resources/drawn_picture.h"
#include "resources/miter_sketch.h"
#include "resources/program_resources.h"

#include <cstdint>
#include <vector>

namespace {

using art_palette::INK;
using art_palette::PAPER;
constexpr std::uint32_t CUT_INK = art_palette::BLUE;
constexpr std::uint32_t CENTRE_INK = art_palette::GREY;
constexpr std::uint32_t HIDDEN_INK = 0x808080;
constexpr std::uint32_t FRAME_INK = 0xA0A0A0;

// Pen widths in pixels; 0 leaves that kind of line out.
struct Pens {
    double outline, cut, hidden, centre;
    double dash;  // length of a hidden-line dash; the centre lines' long dash is three
};

void drawSketch(LineArt& art, const MiterSketch& sketch, const Pens& pens)
{
    const std::vector<double> hiddenDash{pens.dash, pens.dash * 0.7};
    const std::vector<double> centreDash{pens.dash * 3, pens.dash * 0.7, pens.dash * 0.6, pens.dash * 0.7};
    // Faint lines first, so the outlines and the cut line stay on top.
    for (SketchRole role : {SketchRole::Centre, SketchRole::Hidden, SketchRole::HiddenCut, SketchRole::Outline,
                            SketchRole::Cut})
        for (const SketchLine& line : sketch.lines) {
            if (line.role != role)
                continue;
            switch (role) {
            case SketchRole::Centre:
                if (pens.centre > 0)
                    art.stroke(line.points, pens.centre, CENTRE_INK, centreDash);
                break;
            case SketchRole::Hidden:
                if (pens.hidden > 0)
                    art.stroke(line.points, pens.hidden, HIDDEN_INK, hiddenDash);
                break;
            case SketchRole::HiddenCut:
                if (pens.hidden > 0)
                    art.stroke(line.points, pens.hidden, CUT_INK, hiddenDash);
                break;
            case SketchRole::Outline:
                art.stroke(line.points, pens.outline, INK);
                break;
            case SketchRole::Cut:
                art.stroke(line.points, pens.cut, CUT_INK);
                break;
            }
        }
}

LineArt render(const MiterView& view, const Pens& pens, bool framed)
{
    LineArt art(view.width, view.height, PAPER);
    drawSketch(art, miter_sketch(view), pens);
    if (framed)
        art.border(FRAME_INK);
    return art;
}

// The joint turned a little, so that the pipe ends and the cut show as
// ellipses.
MiterView turned(int width, int height, double margin)
{
    MiterView view;
    view.yaw = -30;
    view.pitch = 15;
    view.width = width;
    view.height = height;
    view.margin = margin;
    return view;
}

// The prompt tab's picture, with hidden edges and centre lines.
LineArt drawPicture()
{
    return render(turned(MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT, 16), Pens{2.2, 3.0, 1.3, 1.1, 7}, true);
}

LineArt drawThumbnail()
{
    return render(turned(MITER_THUMBNAIL_SIZE, MITER_THUMBNAIL_SIZE, 4), Pens{1.3, 1.8, 0, 0, 3}, true);
}

// At icon size only the side view of short pipes reads: the outlines and
// the cut.
LineArt drawIcon()
{
    MiterView view;
    view.width = view.height = MITER_ICON_SIZE;
    view.pipeLength = 2.2;
    view.margin = 0.5;
    return render(view, Pens{1.2, 1.6, 0, 0, 2}, false);
}

}  // namespace

void resources_register_miter_bitmaps()
{
    using tubrix_platform::ResourceKind;
    register_drawn(ResourceKind::Bitmap, MITER_PICTURE_ID, [](int) { return drawPicture(); });
    register_drawn(ResourceKind::Bitmap, MITER_THUMBNAIL_ID, [](int) { return drawThumbnail(); });
    register_drawn(ResourceKind::Icon, MITER_ICON_ID, [](int) { return drawIcon(); });
}
