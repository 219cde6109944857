// The branch module's pictures, drawn in code when first loaded: for the
// branch its prompt picture (401) and thumbnail (102), for the interference
// its prompt picture (415), thumbnail (416) and the small icon of its joint
// windows (411). The branch's window icon is the program's own icon 400.
// Paper white, outlines in ink, the cut lines in blue.
#include "platform/resource_bitmap.h"
#include "resources/art_palette.h"
#include "resources/drawn_picture.h"
#include "resources/branch_sketch.h"
#include "resources/program_resources.h"

#include <cstdint>

namespace {

constexpr std::uint32_t FRAME_INK = 0xA0A0A0;

LineArt render(const BranchView& view, double outlinePen, double cutPen, bool framed)
{
    LineArt art(view.width, view.height, art_palette::PAPER);
    const BranchSketch sketch = branch_sketch(view);
    for (const auto& line : sketch.outlines)
        art.stroke(line, outlinePen, art_palette::INK);
    for (const auto& line : sketch.cuts)
        art.stroke(line, cutPen, art_palette::BLUE);
    if (framed)
        art.border(FRAME_INK);
    return art;
}

BranchView viewOf(bool notched, int width, int height, double margin)
{
    BranchView view;
    view.notched = notched;
    view.offset = notched ? 0.7 : 0.0;
    view.width = width;
    view.height = height;
    view.margin = margin;
    return view;
}

// The five pictures, in the order the registration below names them.
LineArt drawn(int which)
{
    switch (which) {
    case 0:
        return render(viewOf(false, BRANCH_PICTURE_WIDTH, BRANCH_PICTURE_HEIGHT, 16), 2.2, 3.0, true);
    case 1:
        return render(viewOf(false, BRANCH_THUMBNAIL_SIZE, BRANCH_THUMBNAIL_SIZE, 4), 1.3, 1.8, true);
    case 2:
        return render(viewOf(true, BRANCH_PICTURE_WIDTH, BRANCH_PICTURE_HEIGHT, 16), 2.2, 3.0, true);
    case 3:
        return render(viewOf(true, BRANCH_THUMBNAIL_SIZE, BRANCH_THUMBNAIL_SIZE, 4), 1.3, 1.8, true);
    default:
        return render(viewOf(true, BRANCH_ICON_SIZE, BRANCH_ICON_SIZE, 0.5), 1.2, 1.6, false);
    }
}

}  // namespace

void resources_register_branch_bitmaps()
{
    using tubrix_platform::ResourceKind;
    register_drawn(ResourceKind::Bitmap, BRANCH_PICTURE_ID, drawn, 0);
    register_drawn(ResourceKind::Bitmap, BRANCH_THUMBNAIL_ID, drawn, 1);
    register_drawn(ResourceKind::Bitmap, INTERFERENCE_PICTURE_ID, drawn, 2);
    register_drawn(ResourceKind::Bitmap, INTERFERENCE_THUMBNAIL_ID, drawn, 3);
    register_drawn(ResourceKind::Icon, INTERFERENCE_ICON_ID, drawn, 4);
}
