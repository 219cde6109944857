// The toolbar images (16 x 16) and the About picture, drawn in code at
// registration. Pure red is the background that the toolbar maps to the
// button face.
#include "platform/resource_bitmap.h"
#include "resources/art_palette.h"
#include "resources/program_resources.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

const int toolbarBitmapIds[TOOLBAR_IMAGE_COUNT] = {5003, 5004, 5001, 5000, 5005, 5006, 5011,
                                                   5007, 5008, 5009, 5012, 5013, 5010};

namespace {

using art_palette::BLUE;
using art_palette::GREY;
using art_palette::INK;
using art_palette::PAPER;
constexpr std::uint32_t BACK = 0xFF0000;
constexpr std::uint32_t YELLOW = 0xE8C040;
constexpr std::uint32_t GREEN = 0x30A040;

class Canvas {
public:
    explicit Canvas(int size) : size_(size), pixels_(static_cast<size_t>(size * size), BACK) {}
    void dot(int x, int y, std::uint32_t c)
    {
        if (x >= 0 && y >= 0 && x < size_ && y < size_)
            pixels_[static_cast<size_t>(y * size_ + x)] = c;
    }
    void fill(int x0, int y0, int x1, int y1, std::uint32_t c)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                dot(x, y, c);
    }
    void frame(int x0, int y0, int x1, int y1, std::uint32_t c)
    {
        line(x0, y0, x1, y0, c);
        line(x1, y0, x1, y1, c);
        line(x1, y1, x0, y1, c);
        line(x0, y1, x0, y0, c);
    }
    void box(int x0, int y0, int x1, int y1, std::uint32_t inside)
    {
        fill(x0, y0, x1, y1, inside);
        frame(x0, y0, x1, y1, INK);
    }
    void line(int x0, int y0, int x1, int y1, std::uint32_t c)
    {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            dot(x0, y0, c);
            if (x0 == x1 && y0 == y1)
                return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    // Letters of a 3 x 5 font, each row three bits, high bit left.
    void glyph(int x, int y, const int rows[5], std::uint32_t c)
    {
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (rows[r] & (4 >> b))
                    dot(x + b, y + r, c);
    }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    int size() const { return size_; }

private:
    int size_;
    std::vector<std::uint32_t> pixels_;
};

const int LETTER_I[5] = {2, 0, 2, 2, 2};
const int LETTER_N[5] = {0, 6, 5, 5, 5};
const int LETTER_A[5] = {2, 5, 7, 5, 5};
const int LETTER_Q[5] = {6, 1, 2, 0, 2};

void page(Canvas& c) { c.box(3, 1, 12, 14, PAPER); }
void disk(Canvas& c)
{
    c.box(2, 2, 13, 13, BLUE);
    c.fill(5, 3, 10, 6, PAPER);
    c.fill(5, 9, 10, 12, GREY);
}
void printer(Canvas& c)
{
    c.box(4, 1, 11, 6, PAPER);
    c.box(1, 6, 14, 11, GREY);
    c.box(4, 10, 11, 14, PAPER);
}
void cube(Canvas& c)
{
    c.box(2, 5, 10, 13, YELLOW);
    c.line(2, 5, 5, 2, INK);
    c.line(5, 2, 13, 2, INK);
    c.line(10, 5, 13, 2, INK);
    c.line(13, 2, 13, 10, INK);
    c.line(13, 10, 10, 13, INK);
}

Canvas draw(int image)
{
    Canvas c(16);
    switch (image) {
    case 0:  // new joint: a page with a pipe drawn on it
        page(c);
        c.line(5, 9, 10, 4, BLUE);
        c.line(6, 11, 11, 6, BLUE);
        break;
    case 1:  // open: a folder
        c.box(1, 4, 14, 13, YELLOW);
        c.fill(2, 3, 6, 4, YELLOW);
        c.frame(1, 3, 6, 4, INK);
        break;
    case 2:  // save
        disk(c);
        break;
    case 3:  // save as: the disk with a pen
        disk(c);
        c.line(8, 15, 15, 8, INK);
        c.line(9, 15, 15, 9, YELLOW);
        break;
    case 4:  // inches
        c.glyph(4, 5, LETTER_I, INK);
        c.glyph(8, 5, LETTER_N, INK);
        c.line(2, 12, 13, 12, INK);
        break;
    case 5:  // millimetres: two small m, five pixels wide each
        for (int x0 : {2, 9}) {
            c.line(x0, 6, x0 + 3, 6, INK);
            for (int dx : {0, 2, 4})
                c.line(x0 + dx, 7, x0 + dx, 10, INK);
        }
        c.line(2, 12, 13, 12, INK);
        break;
    case 6:  // settings: a slider panel
        c.box(1, 1, 14, 14, PAPER);
        c.line(3, 5, 12, 5, INK);
        c.line(3, 10, 12, 10, INK);
        c.fill(5, 3, 6, 7, BLUE);
        c.fill(9, 8, 10, 12, BLUE);
        break;
    case 7:  // print
        printer(c);
        break;
    case 8:  // page setup: a page with its margins
        page(c);
        c.frame(5, 3, 10, 12, GREY);
        break;
    case 9:  // printer setup: the printer with a check mark
        printer(c);
        c.line(9, 8, 10, 9, GREEN);
        c.line(10, 9, 13, 6, GREEN);
        break;
    case 10:  // annotate 3D: a cube with a letter
        cube(c);
        c.glyph(5, 7, LETTER_A, INK);
        break;
    case 11:  // save 3D image: a cube and a disk
        cube(c);
        c.box(9, 9, 15, 15, BLUE);
        break;
    default:  // help
        c.box(2, 2, 13, 13, PAPER);
        c.glyph(6, 5, LETTER_Q, BLUE);
        break;
    }
    return c;
}

Canvas drawAbout()
{
    Canvas c(32);
    c.box(2, 10, 29, 21, GREY);  // a pipe with its cut line
    c.line(12, 10, 18, 21, BLUE);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            if (y < 10 || y > 21)
                c.dot(x, y, PAPER);
    return c;
}

std::vector<Canvas>& canvases()
{
    static std::vector<Canvas> all;
    return all;
}

std::vector<tubrix_platform::BitmapResource>& tables()
{
    static std::vector<tubrix_platform::BitmapResource> all;
    return all;
}

}  // namespace

void resources_register_bitmaps()
{
    using namespace tubrix_platform;
    if (canvases().empty()) {
        for (int i = 0; i < TOOLBAR_IMAGE_COUNT; ++i)
            canvases().push_back(draw(i));
        canvases().push_back(drawAbout());
        for (const Canvas& c : canvases()) {
            BitmapResource table;
            table.width = table.height = c.size();
            table.pixels = c.pixels().data();
            tables().push_back(table);
        }
    }
    for (int i = 0; i < TOOLBAR_IMAGE_COUNT; ++i)
        registerResource(nullptr, ResourceKind::Bitmap, ResourceId::of(MAKEINTRESOURCE(static_cast<WORD>(toolbarBitmapIds[i]))),
                         &tables()[static_cast<size_t>(i)]);
    registerResource(nullptr, ResourceKind::Bitmap, ResourceId::of(MAKEINTRESOURCE(1000)), &tables().back());
    // The same picture serves as the program's icon (frame) and the About icon.
    for (WORD icon : {1, 400})
        registerResource(nullptr, ResourceKind::Icon, ResourceId::of(MAKEINTRESOURCE(icon)), &tables().back());
}
