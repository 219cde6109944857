// What a template tab's paint tells the frame: the page remark of status
// bar part 2 and whether the template may be printed.
#pragma once

#include <string>

// Templates of more pages than this are not offered for printing.
inline constexpr long long PRINTABLE_PAGES_MAX = 10000;

struct PageStatus {
    bool printable = false;
    std::string text;  // empty when not printable
};

// pages is the layout's columns times rows; noPageSize the setting
// "IgnorePageSize" being on.
PageStatus graphicswindow_pagestatus(long long pages, bool noPageSize);
