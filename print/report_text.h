// The texts of the measurement report: its sentences, the heading and the
// axial block of a measured line, one entry of its ordinate table, and the
// table's column count.
#pragma once

#include <string>
#include <vector>

std::string report_unitsline(const char* units);
// The first-number sentence; the thickness part when thickness is not 0.
std::string report_firstnumberline(bool cone, float thickness, const char* thicknessUnits);
// In place of the tables when the settings ask for no ordinates.
inline constexpr const char* REPORT_ORDINATES_OFF =
    "Ordinate tables are off: turn them on in Settings, Ordinate Lines.";
inline constexpr const char* REPORT_SECOND_NUMBER =
    "Second number is distance from the 'measure from' line measured along component surface.";
// "Cutline #n :  External,  End Cut, Second End" and its kin; lineRole 1 is
// an inside line, direction that of an end cut (1 first end, 2 second).
std::string report_heading(int number, int lineRole, int pathKind, int direction);
// The axial block's values line, each value divided by divisor (1 along the axis).
std::string report_axialline(int pathKind, float reference, float base, float tip, float divisor);
// Distances sorted ascending, each within 0.01 of the one kept before it dropped.
std::vector<float> report_distinct(std::vector<float> distances);
// "#n  : first = d1,d2" or, in degrees, "#n  : first deg. = d1".
std::string report_entry(int number, float first, bool degrees, const std::vector<float>& distances);
// Entries across the page: trunc(0.87 * areaWidth / (widest / dpiX)), at
// least 1, and 1 when no entry has a width.
int report_columns(float areaWidthInches, int widestPx, float dpiX);
