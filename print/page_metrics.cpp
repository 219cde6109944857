/*
 * Turns the pixel figures a device gives for a page into unprintable strips, margins, area and
 * tile. Strips come first, then margins are raised to them, then sizes are derived, and each stage
 * reads the one before. A built-in sheet run through the same computation fills the global
 * pageMetrics at startup. The print_extra functions read that global, so they reflect a new page
 * only after pageMetrics itself is recomputed.
 */
#include "print/page_metrics.h"

#include <cmath>

PageMetrics print_defaultmetrics()
{
    PageMetrics m;
    DevicePage letter;
    // Traced through the computation: the strips are 150 px, the margins rise from 0 to 250
    // thousandths, and the area is 8 by 10.5 inches.
    letter.dpiX = letter.dpiY = 600;
    letter.physicalWidth = 5100;
    letter.physicalHeight = 6600;
    letter.offsetX = letter.offsetY = 150;
    letter.horzRes = 4800;
    letter.vertRes = 6300;
    print_computemetrics(m, letter);
    return m;
}

PageMetrics pageMetrics = print_defaultmetrics();

namespace {

float extra(LONG margin, LONG strip, float dpi)
{
    // A margin of 500 with a 150 px strip at 600 dpi leaves 0.5 - 0.25 = 0.25 inch.
    const float e = static_cast<float>(margin) / 1000.0f - static_cast<float>(strip) / dpi;
    return e < 0 ? 0 : e;
}

void raise(LONG& margin, LONG strip, float dpi)
{
    const float t = static_cast<float>(strip) * 1000.0f / dpi;
    if (t > static_cast<float>(margin))
        margin = static_cast<LONG>(t);
}

}  // namespace

void print_computemetrics(PageMetrics& m, const DevicePage& page)
{
    m.horzRes = page.horzRes;
    m.vertRes = page.vertRes;
    m.dpiX = static_cast<float>(page.dpiX);
    m.dpiY = static_cast<float>(page.dpiY);
    m.physOffset.left = page.offsetX;
    m.physOffset.top = page.offsetY;
    m.physOffset.right = page.physicalWidth - page.horzRes - page.offsetX;
    m.physOffset.bottom = page.physicalHeight - page.vertRes - page.offsetY;

    raise(m.margins.left, m.physOffset.left, m.dpiX);
    raise(m.margins.right, m.physOffset.right, m.dpiX);
    raise(m.margins.top, m.physOffset.top, m.dpiY);
    raise(m.margins.bottom, m.physOffset.bottom, m.dpiY);

    m.paperWidth = static_cast<float>(page.physicalWidth) / m.dpiX;
    m.paperHeight = static_cast<float>(page.physicalHeight) / m.dpiY;
    m.printableWidth = static_cast<float>(m.horzRes) / m.dpiX;
    m.printableHeight = static_cast<float>(m.vertRes) / m.dpiY;

    const float el = extra(m.margins.left, m.physOffset.left, m.dpiX);
    const float er = extra(m.margins.right, m.physOffset.right, m.dpiX);
    const float et = extra(m.margins.top, m.physOffset.top, m.dpiY);
    const float eb = extra(m.margins.bottom, m.physOffset.bottom, m.dpiY);

    // The printable size already excludes the strips, so only the margin beyond each strip is
    // taken off.
    m.areaWidth = m.printableWidth - el - er;
    m.areaHeight = m.printableHeight - et - eb;
    m.tileWidth = m.areaWidth - 2 * PRINT_GUTTER;
    m.tileHeight = m.areaHeight - 2 * PRINT_GUTTER;
    m.tileWidthPx = static_cast<int>(std::floor(m.dpiX * m.tileWidth));
    m.tileHeightPx = static_cast<int>(std::floor(m.dpiY * m.tileHeight));
    m.areaWidthPx = static_cast<int>(std::floor(m.dpiX * m.areaWidth));
    m.areaHeightPx = static_cast<int>(std::floor(m.dpiY * m.areaHeight));
}

float print_extraleft() { return extra(pageMetrics.margins.left, pageMetrics.physOffset.left, pageMetrics.dpiX); }
float print_extratop() { return extra(pageMetrics.margins.top, pageMetrics.physOffset.top, pageMetrics.dpiY); }
float print_extraright() { return extra(pageMetrics.margins.right, pageMetrics.physOffset.right, pageMetrics.dpiX); }
float print_extrabottom() { return extra(pageMetrics.margins.bottom, pageMetrics.physOffset.bottom, pageMetrics.dpiY); }
