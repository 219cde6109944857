// Fonts, text alignment (shared with the DXF justification) and numbers
// drawn right-aligned.
#include "print/print_layout.h"

#include <cstdio>
#include <cstring>

// Sets up fonts and text alignment and draws right-aligned numbers. selectFont returns the font it
// displaced; the caller selects that back and deletes the new one, as PrintPaths::draw does.
// setTextAlign works without a device context too, since DXF texts read dxfJustify.
HFONT PrintLayout::selectFont(HDC dc, float heightInches, LOGFONTA* lf)
{
    std::memset(lf, 0, sizeof *lf);
    // At devScaleY 600, 0.3 inch gives height 180 and width 66.
    lf->lfHeight = static_cast<LONG>(heightInches * devScaleY);
    lf->lfWidth = static_cast<LONG>(lf->lfHeight <= 19900 ? lf->lfHeight / 2.7 : lf->lfHeight / 3.1);
    lf->lfPitchAndFamily = FF_SWISS;
    if (!dc)
        return nullptr;
    HFONT font = CreateFontIndirectA(lf);
    auto previous = static_cast<HFONT>(SelectObject(dc, font));
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    return previous;
}

void PrintLayout::setTextAlign(HDC dc, int align)
{
    if (dc)
        SetTextAlign(dc, static_cast<UINT>(align));
    dxfJustify = align == TA_RIGHT ? DXF_JUSTIFY_RIGHT : align == TA_CENTER ? DXF_JUSTIFY_CENTER : DXF_JUSTIFY_LEFT;
}

void print_numbertext(HDC dc, const char* format, float value, int extra, int right, int y)
{
    if (!dc)
        return;
    // Left alignment makes right - size.cx the text's start, so its end meets right.
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    char text[256];
    // Bounded: a long format is cut rather than written past the buffer.
    std::snprintf(text, sizeof text, format, static_cast<double>(value), extra);
    const int length = static_cast<int>(std::strlen(text));
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text, length, &size);
    TextOutA(dc, right - size.cx, y, text, length);
}
