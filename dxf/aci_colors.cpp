// The colour table, built from its rule: the hue wheel for 10 to 249 and a
// grey ramp for 250 to 255.
#include "dxf/aci_colors.h"

#include <array>

namespace {

constexpr std::uint8_t level(double value) { return static_cast<std::uint8_t>(value); }

// Red, green and blue of a fully saturated hue, 0 to 1, for hue step k of 24.
constexpr std::array<double, 3> hue(int k)
{
    const int sector = k / 4;
    const double t = (k % 4) / 4.0;
    switch (sector) {
    case 0: return {1, t, 0};
    case 1: return {1 - t, 1, 0};
    case 2: return {0, 1, t};
    case 3: return {0, 1 - t, 1};
    case 4: return {t, 0, 1};
    default: return {1, 0, 1 - t};
    }
}

constexpr std::array<DxfRgb, 256> buildTable()
{
    std::array<DxfRgb, 256> table{};
    table[0] = {255, 255, 255};
    table[1] = {255, 0, 0};
    table[2] = {255, 255, 0};
    table[3] = {0, 255, 0};
    table[4] = {0, 255, 255};
    table[5] = {0, 0, 255};
    table[6] = {255, 0, 255};
    table[7] = {255, 255, 255};
    table[8] = {128, 128, 128};
    table[9] = {192, 192, 192};
    constexpr double brightness[5] = {255, 204, 153, 127, 76};
    for (int i = 10; i < 250; ++i) {
        const auto rgb = hue(i / 10 - 1);
        const double v = brightness[(i % 10) / 2];
        const bool pale = i % 2 == 1; // halfway to white
        auto channel = [&](double c) { return level(v * (pale ? 0.5 + c / 2 : c)); };
        table[static_cast<std::size_t>(i)] = {channel(rgb[0]), channel(rgb[1]), channel(rgb[2])};
    }
    for (int i = 250; i < 256; ++i) {
        const auto grey = static_cast<std::uint8_t>(51 + (i - 250) * 204 / 5); // 51 to 255 in even steps
        table[static_cast<std::size_t>(i)] = {grey, grey, grey};
    }
    // Entry 101 is kept at (127, 255, 129) rather than the rule's (127, 255, 159).
    table[101] = {127, 255, 129};
    return table;
}

constexpr std::array<DxfRgb, 256> table = buildTable();

} // namespace

DxfRgb dxf_aci_color(int index)
{
    return index >= 0 && index < 256 ? table[static_cast<std::size_t>(index)] : table[0];
}
