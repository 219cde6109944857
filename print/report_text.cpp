/*
 * Builds the report's strings from plain values, with no drawing and no state shared between the
 * functions, so they can be called in any order. Most numbers go through fixed2 and come out with
 * two decimals; the template thickness and the entry number have their own formats.
 * report_distinct thins a list of distances, while report_entry prints whatever list it gets, in
 * the order given.
 */
#include "print/report_text.h"

#include "geometry/path_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The largest float has 39 digits, so sign, point, decimals and terminator bring it to 44 bytes,
// within the 64.
std::string fixed2(float v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace

std::string report_unitsline(const char* units)
{
    // The null test must come first, since a std::string cannot be built from null. Null and every
    // text but exactly "mm" give inches.
    return units && std::string(units) == "mm" ? "Units are in millimeters." : "Units are in inches.";
}

std::string report_firstnumberline(bool cone, float thickness, const char* thicknessUnits)
{
    std::string text = cone ? "First number is distance from the axis, measured around first end of component."
                            : "First number is distance around component measured from the axis.";
    if (thickness != 0) {
        char value[32];
        std::snprintf(value, sizeof value, "%g", static_cast<double>(thickness));
        text += " (includes template thickness of ";
        text += value;
        text += " ";
        text += thicknessUnits ? thicknessUnits : "";
        text += ")";
    }
    return text;
}

std::string report_heading(int number, int lineRole, int pathKind, int direction)
{
    std::string text = "Cutline #";
    text += std::to_string(number);
    text += " : ";
    text += lineRole == 1 ? " Internal, " : " External, ";
    if (pathKind == PM_ENDCUT) {
        text += " End Cut";
        if (direction == 1)
            text += ", First End";
        else if (direction == 2)
            text += ", Second End";
    } else if (pathKind == PM_HOLECUT) {
        text += " Hole Cut";
    } else if (pathKind == PM_PLUGCUT) {
        text += " Plug Cut";
    }
    return text;
}

std::string report_axialline(int pathKind, float reference, float base, float tip, float divisor)
{
    const float r = reference / divisor, b = base / divisor, t = tip / divisor;
    std::string text = "Measure from: " + fixed2(r);
    if (pathKind == PM_ENDCUT) {
        text += "  Base at: " + fixed2(b);
        text += "  End at: " + fixed2(t);
        // Subtracted before rounding, so it can differ from the printed ends: 1.004 and 2.006
        // print as 1.00 and 2.01, but the range as 1.00.
        text += "  Cut Range (end-base): " + fixed2(t - b);
    } else {
        text += "  Ranges from: " + fixed2(b);
        text += "  to: " + fixed2(t);
        text += "  Cut Range (to-from): " + fixed2(t - b);
    }
    return text;
}

std::vector<float> report_distinct(std::vector<float> distances)
{
    std::sort(distances.begin(), distances.end());
    std::vector<float> kept;
    for (const float d : distances)
        if (kept.empty() || !(d - kept.back() < 0.01f))
            kept.push_back(d);
    return kept;
}

std::string report_entry(int number, float first, bool degrees, const std::vector<float>& distances)
{
    char head[32];
    std::snprintf(head, sizeof head, "#%-3d : ", number);
    std::string text = head;
    text += fixed2(first);
    text += degrees ? " deg. = " : " = ";
    for (std::size_t i = 0; i < distances.size(); ++i) {
        if (i > 0)
            text += ",";
        text += fixed2(distances[i]);
    }
    return text;
}

int report_columns(float areaWidthInches, int widestPx, float dpiX)
{
    if (widestPx <= 0 || !(dpiX > 0))
        return 1;  // nothing measured across: one column, no division by zero
    // With 8 inches and a widest entry of 96 px at 96 dpi this is 6.96, cut to 6 columns.
    const double columns = 0.87 * areaWidthInches / (widestPx / static_cast<double>(dpiX));
    if (!(columns >= 1))
        return 1;
    // Capped before the cast, because converting a double too large for int is undefined.
    return columns > 1000 ? 1000 : static_cast<int>(columns);
}
