// The frame's own pictures, drawn in code when first loaded: the start
// screen's thumbnails for an empty place, a project file and a file of an
// unknown joint type ("IDB_THUMB_BLANK", "IDB_THUMB_PROJECT",
// "IDB_THUMB_UNKNOWN"), and the small icons of the New Joint picker (1234)
// and the Options dialog (1235).
#include "platform/resource_bitmap.h"
#include "resources/art_palette.h"
#include "resources/drawn_picture.h"
#include "resources/line_art.h"
#include "resources/program_resources.h"

#include <cmath>
#include <vector>

namespace {

using art_palette::BLUE;
using art_palette::GREY;
using art_palette::INK;
using art_palette::PAPER;
constexpr std::uint32_t FRAME_INK = 0xA0A0A0;
constexpr double S = FRAME_THUMBNAIL_SIZE;

std::vector<ArtPoint> closed(std::vector<ArtPoint> points)
{
    points.push_back(points.front());
    return points;
}

// A sheet with a folded corner, its top left at (x, y).
void sheet(LineArt& art, double x, double y, double w, double h, double pen, std::uint32_t ink)
{
    const double fold = w * 0.3;
    art.stroke(closed({{x, y}, {x + w - fold, y}, {x + w, y + fold}, {x + w, y + h}, {x, y + h}}), pen, ink);
    art.stroke({{x + w - fold, y}, {x + w - fold, y + fold}, {x + w, y + fold}}, pen, ink);
}

// Points along a circular arc about (cx, cy), angles in degrees, 0 on +x,
// turning toward +y (downward on screen).
std::vector<ArtPoint> arc(double cx, double cy, double r, double from, double to)
{
    std::vector<ArtPoint> points;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * 3.14159265358979 / 180.0;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

LineArt drawBlank()
{
    LineArt art(FRAME_THUMBNAIL_SIZE, FRAME_THUMBNAIL_SIZE, PAPER);
    art.border(FRAME_INK);
    return art;
}

// Three joint sheets stacked: a project holds several joints.
LineArt drawProject()
{
    LineArt art(FRAME_THUMBNAIL_SIZE, FRAME_THUMBNAIL_SIZE, PAPER);
    for (int i = 2; i >= 0; --i)
        sheet(art, S * 0.18 + i * S * 0.1, S * 0.12 + i * S * 0.1, S * 0.46, S * 0.56, 1.4, i == 0 ? INK : GREY);
    art.stroke({{S * 0.26, S * 0.44}, {S * 0.56, S * 0.44}}, 1.6, BLUE);
    art.border(FRAME_INK);
    return art;
}

// A sheet with a question mark: a joint file whose type is not known.
LineArt drawUnknown()
{
    LineArt art(FRAME_THUMBNAIL_SIZE, FRAME_THUMBNAIL_SIZE, PAPER);
    sheet(art, S * 0.22, S * 0.12, S * 0.56, S * 0.76, 1.4, INK);
    std::vector<ArtPoint> hook = arc(S * 0.5, S * 0.4, S * 0.1, 180, 400);
    hook.push_back({S * 0.5, S * 0.6});
    art.stroke(hook, 2.2, BLUE);
    art.stroke({{S * 0.5, S * 0.68}, {S * 0.5, S * 0.72}}, 2.6, BLUE);
    art.border(FRAME_INK);
    return art;
}

// A sheet with a plus: a new joint.
LineArt drawPickerIcon()
{
    constexpr double I = FRAME_ICON_SIZE;
    LineArt art(FRAME_ICON_SIZE, FRAME_ICON_SIZE, PAPER);
    sheet(art, 2, 1, I - 6, I - 3, 1.0, INK);
    art.stroke({{I * 0.62, I * 0.7}, {I - 0.5, I * 0.7}}, 1.6, BLUE);
    art.stroke({{I * 0.81, I * 0.5}, {I * 0.81, I - 0.5}}, 1.6, BLUE);
    return art;
}

// Three sliders: the settings.
LineArt drawOptionsIcon()
{
    constexpr double I = FRAME_ICON_SIZE;
    LineArt art(FRAME_ICON_SIZE, FRAME_ICON_SIZE, PAPER);
    const double knobs[3] = {0.3, 0.65, 0.45};
    for (int i = 0; i < 3; ++i) {
        const double y = I * (0.22 + 0.28 * i);
        art.stroke({{1.5, y}, {I - 1.5, y}}, 1.0, INK);
        art.stroke({{I * knobs[i], y - 2}, {I * knobs[i], y + 2}}, 2.2, BLUE);
    }
    return art;
}

}  // namespace

void resources_register_frame_pictures()
{
    using tubrix_platform::ResourceKind;
    register_drawn(ResourceKind::Bitmap, "IDB_THUMB_BLANK", [](int) { return drawBlank(); });
    register_drawn(ResourceKind::Bitmap, "IDB_THUMB_PROJECT", [](int) { return drawProject(); });
    register_drawn(ResourceKind::Bitmap, "IDB_THUMB_UNKNOWN", [](int) { return drawUnknown(); });
    register_drawn(ResourceKind::Icon, PICKER_ICON_ID, [](int) { return drawPickerIcon(); });
    register_drawn(ResourceKind::Icon, OPTIONS_ICON_ID, [](int) { return drawOptionsIcon(); });
}
