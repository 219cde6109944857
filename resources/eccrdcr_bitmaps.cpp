// The eccentric reducer's pictures, drawn in code when first loaded: the
// picture of its prompt tab (166), its thumbnail (167) and the small icon of
// its joint windows (441). The reducer stands on its first end, the smaller
// one, with the larger second end above and to the side; the outline in
// ink, a few ruling lines in blue.
#include "platform/resource_bitmap.h"
#include "resources/art_palette.h"
#include "resources/drawn_picture.h"
#include "resources/line_art.h"
#include "resources/program_resources.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using art_palette::INK;
using art_palette::PAPER;
constexpr std::uint32_t RULING_INK = art_palette::BLUE;
constexpr std::uint32_t FRAME_INK = 0xA0A0A0;
constexpr double PI = 3.14159265358979;

// The default reducer: end radii 1.5 and 2.5, the second end 3 across, 6 up.
constexpr double R1 = 1.5, R2 = 2.5, ROLL = 3.0, RUN = 6.0;
// The end circles seen from a little above: their depth squashed to this.
constexpr double TILT = 0.3;

struct Pens {
    double outline, ruling;
    int rulings;
};

// Model point (x across, y depth, z up) to pixels of a square fitted to the picture.
ArtPoint place(double x, double y, double z, int width, int height, double margin)
{
    const double left = -R1 - 0.2, right = ROLL + R2 + 0.2;
    const double bottom = -R2 * TILT - 0.2, top = RUN + R2 * TILT + 0.2;
    const double scale = std::min((width - 2 * margin) / (right - left), (height - 2 * margin) / (top - bottom));
    const double cx = (width - scale * (right - left)) / 2, cy = (height - scale * (top - bottom)) / 2;
    return {cx + scale * (x - left), cy + scale * (top - (z + TILT * y))};
}

std::vector<ArtPoint> ring(double centreX, double z, double r, int width, int height, double margin)
{
    std::vector<ArtPoint> line;
    for (int i = 0; i <= 64; ++i) {
        const double a = 2 * PI * i / 64;
        line.push_back(place(centreX + r * std::sin(a), r * std::cos(a), z, width, height, margin));
    }
    return line;
}

LineArt render(int width, int height, double margin, const Pens& pens, bool framed)
{
    LineArt art(width, height, PAPER);
    // Rulings on the near side, at equal angles on both ends.
    for (int i = 1; i < pens.rulings; ++i) {
        const double a = PI / 2 + PI * i / pens.rulings;
        art.stroke({place(R1 * std::sin(a), R1 * std::cos(a), 0, width, height, margin),
                    place(ROLL + R2 * std::sin(a), R2 * std::cos(a), RUN, width, height, margin)},
                   pens.ruling, RULING_INK);
    }
    art.stroke(ring(0, 0, R1, width, height, margin), pens.outline, INK);
    art.stroke(ring(ROLL, RUN, R2, width, height, margin), pens.outline, INK);
    for (double side : {-1.0, 1.0})
        art.stroke({place(side * R1, 0, 0, width, height, margin),
                    place(ROLL + side * R2, 0, RUN, width, height, margin)},
                   pens.outline, INK);
    if (framed)
        art.border(FRAME_INK);
    return art;
}

LineArt drawn(int which)
{
    switch (which) {
    case 0:
        return render(MITER_PICTURE_WIDTH, MITER_PICTURE_HEIGHT, 16, Pens{2.2, 1.3, 8}, true);
    case 1:
        return render(MITER_THUMBNAIL_SIZE, MITER_THUMBNAIL_SIZE, 4, Pens{1.3, 0.9, 4}, true);
    default:
        return render(MITER_ICON_SIZE, MITER_ICON_SIZE, 0.5, Pens{1.1, 0, 0}, false);
    }
}

}  // namespace

void resources_register_eccrdcr_bitmaps()
{
    using tubrix_platform::ResourceKind;
    register_drawn(ResourceKind::Bitmap, ECCRDCR_PICTURE_ID, drawn, 0);
    register_drawn(ResourceKind::Bitmap, ECCRDCR_THUMBNAIL_ID, drawn, 1);
    register_drawn(ResourceKind::Icon, ECCRDCR_ICON_ID, drawn, 2);
}
