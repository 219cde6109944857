// The node dialog's row-button bitmaps, drawn in code when first loaded: move
// up (144), move down (145) and the delete cross (146), ink on paper; the
// dialog loads them sized to its buttons, the paper made transparent.
#include "platform/resource_bitmap.h"
#include "resources/art_palette.h"
#include "resources/drawn_picture.h"
#include "resources/line_art.h"
#include "resources/program_resources.h"

namespace {

constexpr int SIZE = NODE_BUTTON_BITMAP_SIZE;
constexpr double PEN = 1.6;

// A chevron pointing up (dir -1) or down (dir 1).
LineArt chevron(int dir)
{
    LineArt art(SIZE, SIZE, art_palette::PAPER);
    const double mid = SIZE / 2.0;
    const double reach = SIZE * 0.22 * dir;
    art.stroke({{SIZE * 0.2, mid - reach}, {mid, mid + reach}, {SIZE * 0.8, mid - reach}}, PEN, art_palette::INK);
    return art;
}

LineArt cross()
{
    LineArt art(SIZE, SIZE, art_palette::PAPER);
    const double lo = SIZE * 0.22, hi = SIZE * 0.78;
    art.stroke({{lo, lo}, {hi, hi}}, PEN, art_palette::INK);
    art.stroke({{lo, hi}, {hi, lo}}, PEN, art_palette::INK);
    return art;
}

}  // namespace

void resources_register_node_bitmaps()
{
    using tubrix_platform::ResourceKind;
    register_drawn(ResourceKind::Bitmap, NODE_BUTTON_UP_ID, chevron, -1);
    register_drawn(ResourceKind::Bitmap, NODE_BUTTON_DOWN_ID, chevron, 1);
    register_drawn(ResourceKind::Bitmap, NODE_BUTTON_DELETE_ID, [](int) { return cross(); });
}
