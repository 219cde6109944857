// What a click in the page picture does to the chosen pages, and the count
// text beneath it.
#include "print/page_selection.h"

#include <algorithm>
#include <cmath>

std::vector<int> pageSelection;
int pageSelectAnchor = -1;

int print_nearesttile(const std::vector<POINT>& points, POINT pt)
{
    // Two points per tile plus two for the page area: 14 points make 6 tiles. The size test also
    // keeps the unsigned subtraction from wrapping.
    const int tiles = points.size() >= 2 ? static_cast<int>(points.size() - 2) / 2 : 0;
    int best = 0;
    long long bestDistance = 99999999;
    for (int i = 0; i < tiles; ++i) {
        const POINT& a = points[2 * i];
        const POINT& b = points[2 * i + 1];
        const double dx = (a.x + b.x) / 2 - pt.x;
        const double dy = (a.y + b.y) / 2 - pt.y;
        // Cut to whole pixels, so 10.2 and 10.9 are equally near and the earlier tile wins.
        const auto distance = static_cast<long long>(std::sqrt(dx * dx + dy * dy));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void print_pageclick(std::vector<int>& selection, int* anchor, int tile, bool shift, int cols)
{
    if (tile < 0)
        return;
    // Tiles added to reach this index are -1, so they remain chosen.
    if (selection.size() <= static_cast<std::size_t>(tile))
        selection.resize(static_cast<std::size_t>(tile) + 1, -1);
    // Without columns there is no grid to span: the click acts alone.
    if (shift && *anchor >= 0 && cols > 0) {
        // Taken from the clicked tile, not the anchor, and before the loop overwrites it.
        const int value = selection[tile] == 0 ? 1 : 0;
        // With 4 columns, anchor 1 and tile 10 span rows 0 to 2 and columns 1 to 2: tiles 1, 2, 5,
        // 6, 9 and 10. Minimum and maximum let the range run in either direction.
        const int r0 = std::min(*anchor / cols, tile / cols), r1 = std::max(*anchor / cols, tile / cols);
        const int c0 = std::min(*anchor % cols, tile % cols), c1 = std::max(*anchor % cols, tile % cols);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const std::size_t k = static_cast<std::size_t>(r) * cols + c;
                // Only the clicked tile is sure to have an entry; others past the end are skipped.
                if (k < selection.size())
                    selection[k] = value;
            }
    } else {
        selection[tile] = selection[tile] == 0 ? 1 : 0;
    }
    *anchor = tile;
}

std::string print_pagecounttext(const std::vector<POINT>& points, int selected)
{
    const int total = points.size() >= 2 ? static_cast<int>(points.size() - 2) / 2 : 0;
    std::string text = std::to_string(selected);
    text += " of ";
    text += std::to_string(total);
    return text;
}
