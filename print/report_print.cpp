// The measurement report of one component: an overview page with the whole
// template reduced to a quarter of the page, the footer and the label
// lines, then for every measured cut line its reference and axial range and
// a table of its ordinates with their distances from the measure-from line.
#include "app/common/product_identity.h"
#include "app/common/text_utils.h"
#include "app/joint/joint_window.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/shape_params.h"
#include "print/page_metrics.h"
#include "print/page_placement.h"
#include "print/page_view_frame.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "print/print_paths.h"
#include "print/printer_records.h"
#include "print/report_text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Both the font size and the line step: at 600 dpi lines lie 108 pixels apart.
constexpr float REPORT_LINE_INCHES = 0.18f;
constexpr float SINGLE_PI = 3.1415927f;

// The ordinate table of measured line k, entries in columns across the page.
void ordinateTable(PrintLayout& l, std::size_t k)
{
    PrintPaths& pp = *l.printPaths;
    // Lines, records and crossings run in parallel by k, but the crossings are filled only while
    // the ordinates are drawn, so there may be fewer of them.
    if (k >= pp.crossings[0].size() || k >= pp.crossings[1].size() || k >= pp.crossings[2].size() ||
        k >= pp.records.size())
        return;
    const ShapeParams* shape = l.partParams();
    if (!shape)
        return;
    // Index j is read as the same ordinate in all three lists. The first one leads: without it
    // there are no entries, while the others may be null or shorter.
    CutPath* lists[3] = {pp.crossings[0][k], pp.crossings[1][k], pp.crossings[2][k]};
    const bool degrees = pp.measureUnits && pp.measureUnits[0] == 'd';
    const bool pipe = shape->radius1 == shape->radius2;
    const OrdinateRecord& rec = pp.records[k];

    std::vector<std::string> entries;
    for (int j = 0; lists[0] && j < lists[0]->count(); ++j) {
        const CutPoint p0 = *lists[0]->wrapAt(j);
        // A NaN x marks an ordinate without a crossing. Skipping it does not shift the numbers
        // after it, since n comes from param and not from a count: param 4 gives number 5.
        if (std::isnan(p0.x))
            continue;
        const int n = static_cast<int>(std::trunc(1 + p0.param));
        // The position around the part: in degrees, or as a length. A pipe takes it from the flat
        // y; a cone takes the arc at its offset radius, so radius 10 and an angle of 0.5 give 5.
        float first = 0;
        if (degrees)
            first = 180 * p0.angle / SINGLE_PI;
        else if (pipe || l.offsetCone.radius1 == 0)
            first = p0.y * l.wrapFactor;  // a cone without a slope unrolls as a pipe
        else
            first = l.offsetCone.radius1 * p0.angle;

        // The point of the measure-from line at this ordinate's angle, first in space and then on
        // the flat template, where the distances are taken.
        CutPoint m{}, mf{};
        shape->makePoint(&m, shape->radius1, rec.reference, p0.angle);
        shape->toFlat(&m, &mf);
        std::vector<float> distances;
        for (CutPath* list : lists) {
            if (!list || j >= list->count())
                continue;
            const CutPoint p = *list->wrapAt(j);
            if (std::isnan(p.x))
                continue;
            // The root loses the side on which the crossing lies, so the crossing is carried back
            // into space and its z compared: a reference with the greater z makes the distance
            // negative.
            float d = std::sqrt((p.x - mf.x) * (p.x - mf.x) + (p.y - mf.y) * (p.y - mf.y));
            CutPoint back{};
            shape->toSpace(&back, &p, shape->radius1);
            if (m.z > back.z)
                d = -d;
            if (std::isfinite(d))  // without a measure-from line there is nothing to give
                distances.push_back(d);
        }
        // Added even when no distance was kept, so the ordinate still shows its number and
        // position.
        entries.push_back(report_entry(n, first, degrees, report_distinct(distances)));
    }

    // Text is measured in the font now selected in the context, so the report font has to be in
    // place before the table is made.
    int widest = 0;
    for (const std::string& e : entries) {
        SIZE size{0, 0};
        GetTextExtentPoint32A(l.hdc, e.c_str(), static_cast<int>(e.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    // The count is used as a divisor below, so it has to be at least 1.
    const int columns = report_columns(pageMetrics.areaWidth, widest, pageMetrics.dpiX);
    const int columnWidth = l.reportPageWidth / columns;
    // Filled row by row: with 4 columns, entry index 5 goes to the second column of the second
    // row. The line advances only after the last column, so a part-filled last row stays the
    // current line.
    for (std::size_t i = 0; i < entries.size() && !printCancelled; ++i) {
        l.reportLine(static_cast<int>(i % columns) * columnWidth, entries[i].c_str());
        if (static_cast<int>(i % columns) == columns - 1)
            ++l.reportCurrentLine;
    }
}

void measuredLine(PrintLayout& l, std::size_t k, bool cone, float cosHalf)
{
    PrintPaths& pp = *l.printPaths;
    const CutPath* line = pp.lines[k];
    const OrdinateRecord* rec = k < pp.records.size() ? &pp.records[k] : nullptr;
    if (!line || !rec)
        return;
    const int dpiX = static_cast<int>(pageMetrics.dpiX);
    // Leaves the last table row, which may be only part filled, and adds a gap.
    l.reportCurrentLine += 2;
    // Empty text draws nothing but still turns a full page. The star below bypasses reportLine, so
    // without this call it could land on a different page from its heading.
    l.reportLine(0, "");
    // The star carries the line's colour from the picture, which ties the block to its curve; the
    // text after it is black again.
    SetTextColor(l.hdc, l.lineColor(rec->lineRole));
    TextOutA(l.hdc, 0, l.reportCurrentLine * l.reportLineHeight, "*", 1);
    SetTextColor(l.hdc, 0);
    l.reportLine(dpiX / 5, report_heading(static_cast<int>(k) + 1, rec->lineRole, line->kind, line->direction()).c_str());
    ++l.reportCurrentLine;
    l.reportLine(0, "As measured along component axis:");
    ++l.reportCurrentLine;
    l.reportLine(0, report_axialline(line->kind, rec->reference, rec->base, rec->tip, 1).c_str());
    ++l.reportCurrentLine;
    // On a cone a length along the sloping surface is longer than the same length along the axis,
    // so the values are given a second time with cosHalf in place of 1.
    if (cone) {
        l.reportLine(0, "As measured along surface of template:");
        ++l.reportCurrentLine;
        l.reportLine(0, report_axialline(line->kind, rec->reference, rec->base, rec->tip, cosHalf).c_str());
        ++l.reportCurrentLine;
    }
    ordinateTable(l, k);
}

}  // namespace

// Prepares the paths twice: first without a device, so that an empty template never brings up the
// print dialog, then for the chosen printer. The overview page follows, then the text blocks
// through reportLine, which turns pages as needed. Once the job is being set up, each way out
// passes through endOfReport, exceptions included.
void PrintLayout::printReport()
{
    // A reference, not a copy: the print dialog recomputes pageMetrics, and the values read below
    // must be those of the chosen printer.
    const PageMetrics& m = pageMetrics;
    hdc = nullptr;
    dxfOut = nullptr;
    if (preparePaths(1) == 1) {
        MessageBoxA(nullptr, "Nothing to print.", "Printing aborted.", MB_OK);
        return;
    }
    HDC printer = print_printdialog(0, nullptr, nullptr);
    if (!printer)
        return;
    hdc = printer;  // this report's own: deleted at its end

    HRGN clip = nullptr;
    HFONT fontBefore = nullptr;
    bool started = false, finished = false;
    auto endOfReport = [&] {
        // Only a job that was opened and not yet closed may be aborted.
        if (started && !finished)
            AbortDoc(hdc);
        if (clip)
            DeleteObject(clip);
        clip = nullptr;
        // A font cannot be deleted while selected, so the original goes back in first and the
        // report font that SelectObject returns is deleted.
        if (fontBefore)
            DeleteObject(SelectObject(hdc, fontBefore));
        fontBefore = nullptr;
        // printPaths and ownedDc_ may hold the same handle; both let go of it before it is
        // deleted.
        if (printPaths)
            printPaths->hdc = nullptr;
        if (ownedDc_ == hdc)
            ownedDc_ = nullptr;
        DeleteDC(hdc);
        hdc = nullptr;
        print_jobend(*this);
        print_getdevicemetrics(nullptr);
        joints_repaint(0);
    };

    try {
        // buildOrdinates expects a cleared object, and the first preparation may have filled this
        // one.
        if (printPaths)
            printPaths->clear();
        // The job has not been set up yet, so only the context has to be given back.
        if (preparePaths(0) == 1) {
            MessageBoxA(nullptr, "Nothing to print.", "Printing aborted.", MB_OK);
            if (ownedDc_ == hdc)
                ownedDc_ = nullptr;
            DeleteDC(hdc);
            hdc = nullptr;
            return;
        }
        ShapeParams* shape = partParams();
        float px = 0, py = 0;
        placeOnPages(&px, &py);
        // Counted in double and kept within the int range, so a huge template
        // gives a meaningless overview and no overflow.
        const int columns =
            std::max(1, print_countasint(print_pagecount(fromUnits(extents.z - extents.x), m.tileWidth)));
        // Here extents.x and extents.y are the near corner and extents.z and extents.param the far
        // one, so the differences are width and height.
        const int rows =
            std::max(1, print_countasint(print_pagecount(fromUnits(extents.param - extents.y), m.tileHeight)));

        // The whole template goes into one picture, so the page grid is a single page; columns and
        // rows serve only to work out the reduction.
        pageCols = pageRows = 1;
        printDlg.nFromPage = printDlg.nToPage = printDlg.nMinPage = printDlg.nMaxPage = 1;
        if (printPaths)
            printPaths->hdc = hdc;
        viewExtX = m.horzRes;
        viewExtY = m.vertRes;
        devScaleX = m.dpiX;
        devScaleY = m.dpiY;

        if (!print_jobstart(*this)) {
            endOfReport();
            return;
        }
        scale = chooseScale(extents);
        originX = extents.x;
        originY = extents.y;
        createPens(0.01f);
        DOCINFOA info;
        print_initdocinfo(&info, productName);
        // Cleared so that an error left by an earlier call is not taken for one of StartDocA.
        SetLastError(ERROR_SUCCESS);
        if (StartDocA(hdc, &info) <= 0) {
            // Read before endOfReport, whose own system calls may overwrite the last error.
            const std::string fileFailure = print_filefailure();
            endOfReport();
            if (fileFailure.empty())
                MessageBoxA(nullptr, "Error starting print job", "Error", MB_OK);
            else
                MessageBoxA(nullptr, fileFailure.c_str(), PRINT_FILE_FAILED_CAPTION, MB_ICONINFORMATION);
            return;
        }
        started = true;

        // The overview page; logical units are device pixels.
        SetMapMode(hdc, MM_ANISOTROPIC);
        SetViewportExtEx(hdc, m.areaWidthPx, m.areaHeightPx, nullptr);
        // Rounded up to whole pixels, so the area never starts before the wanted edge: 60.6
        // becomes 61.
        reportOriginX = static_cast<int>(std::ceil(print_extraleft() * m.dpiX));
        reportOriginY = static_cast<int>(std::ceil(print_extratop() * m.dpiY));
        SetViewportOrgEx(hdc, reportOriginX, reportOriginY, nullptr);
        SelectClipRgn(hdc, nullptr);
        LOGFONTA lf;
        fontBefore = selectFont(hdc, REPORT_LINE_INCHES, &lf);
        SetTextColor(hdc, 0);
        reportPage = 1;
        StartPage(hdc);
        SetWindowExtEx(hdc, m.areaWidthPx, m.areaHeightPx, nullptr);
        // With the same origin for window and viewport, and equal extents, a logical point is its
        // own device pixel. That is why the scale text adds the report origin itself.
        SetWindowOrgEx(hdc, reportOriginX, reportOriginY, nullptr);

        // Half the area must hold the longer side of the page grid: 3 columns by 2 rows give 3,
        // and the text reads 1:6.
        pageDivisor = columns > rows ? columns : rows;
        std::string scaleText = "   scale= 1:";
        // Doubled in long long, as the count may lie near the top of the int range.
        scaleText += std::to_string(2LL * pageDivisor);
        TextOutA(hdc, reportOriginX, reportOriginY + static_cast<int>(0.7f * m.dpiY), scaleText.c_str(),
                 static_cast<int>(scaleText.size()));

        // The template at 1 : 2 x pageDivisor in the area's upper left quarter, an inch below its top.
        HGDIOBJ penBefore = SelectObject(hdc, pens[LK_MEASURE]);
        const int overviewTop = static_cast<int>(reportOriginY + m.dpiY);
        const double halfW = 0.5 * m.areaWidthPx, halfH = 0.5 * m.areaHeightPx;
        SetViewportOrgEx(hdc, reportOriginX, overviewTop, nullptr);
        SetViewportExtEx(hdc, static_cast<int>(halfW), static_cast<int>(halfH), nullptr);
        // Clip regions are in device pixels, so these edges do not depend on the window extents
        // set below.
        clip = CreateRectRgn(reportOriginX, overviewTop, static_cast<int>(reportOriginX + halfW),
                             static_cast<int>(reportOriginY + m.dpiY + halfH));
        SelectClipRgn(hdc, clip);
        // The window gets k logical units per pixel and the device scales grow by the same k, so
        // sizes stay the same while whole-number coordinates become finer. With k 10, an area 2000
        // pixels wide counts 20000 units.
        const int k = print_pageviewprecision(halfW, halfH, oldWindowsVersion);
        const float keptScaleX = devScaleX, keptScaleY = devScaleY;
        const int keptExtX = viewExtX, keptExtY = viewExtY;
        // At 600 dpi, with k 1 and a divisor of 3, an inch of template takes 100 units.
        devScaleX = static_cast<float>(devScaleX * 0.5 * k / pageDivisor);
        devScaleY = static_cast<float>(devScaleY * 0.5 * k / pageDivisor);
        viewExtX = print_truncint(m.horzRes / (0.5 * pageDivisor));
        viewExtY = print_truncint(m.vertRes / (0.5 * pageDivisor));
        SetWindowOrgEx(hdc, 0, 0, nullptr);
        SetWindowExtEx(hdc, print_truncint(k * halfW), print_truncint(k * halfH), nullptr);
        drawPage(hdc, 0, 0, placedX, placedY, 2);
        // The scales go back at once, but the view extents stay reduced until the template and
        // ordinates are drawn.
        devScaleX = keptScaleX;
        devScaleY = keptScaleY;
        // The window now spans pageDivisor areas in template units. With a divisor of 3 and an
        // area 8 inches wide, 24 inches map onto 4, which is 1:6.
        SetWindowExtEx(hdc, print_truncint(static_cast<double>(pageDivisor) * m.areaWidth * scale),
                       print_truncint(static_cast<double>(pageDivisor) * m.areaHeight * scale), nullptr);
        SetWindowOrgEx(hdc, print_truncint(fromUnits(extents.x - originX) * scale),
                       print_truncint(fromUnits(extents.y - originY) * scale), nullptr);
        drawTemplate(hdc);
        // Has to run before the tables, since drawing also finds the crossings that ordinateTable
        // reads.
        if (printPaths)
            printPaths->draw();
        SelectObject(hdc, penBefore);
        // The end of the picture: with 3 columns and 2 rows, 6 / 2 puts it a third of the area
        // down, plus the inch above it. A truncated quotient only moves the text lower.
        int y = std::max(0, m.areaHeightPx / ((2 * pageDivisor) / rows) + static_cast<int>(m.dpiY));
        viewExtX = keptExtX;
        viewExtY = keptExtY;

        // The footer in its report form over the whole area.
        SetViewportOrgEx(hdc, reportOriginX, reportOriginY, nullptr);
        SetViewportExtEx(hdc, m.areaWidthPx, m.areaHeightPx, nullptr);
        SelectClipRgn(hdc, nullptr);
        SetWindowOrgEx(hdc, 0, 0, nullptr);
        SetWindowExtEx(hdc, m.areaWidthPx, m.areaHeightPx, nullptr);
        const int footerEnd = drawFooter(hdc, 0, 0, NAN, 1);
        // The text starts below the picture or the footer, whichever reaches further down.
        if (footerEnd > y)
            y = footerEnd;
        y += static_cast<int>(0.25f * m.dpiY);

        // The text below it.
        reportPageHeight = m.vertRes - y;
        reportPageWidth = m.areaWidthPx;
        // Moves the origin down by y for this page only; reportLine sets it back to the top of the
        // area when it turns the page.
        SetViewportOrgEx(hdc, reportOriginX, reportOriginY + y, nullptr);
        SetViewportExtEx(hdc, reportPageWidth, reportPageHeight, nullptr);
        SetWindowOrgEx(hdc, 0, 0, nullptr);
        SetWindowExtEx(hdc, reportPageWidth, reportPageHeight, nullptr);
        SelectClipRgn(hdc, nullptr);

        const bool measured = printPaths && !printPaths->lines.empty() && shape;
        // With ordinates off the report says so and where to turn them on,
        // rather than ending on a picture without a word of why.
        const bool off = printPaths && !printPaths->measuring();
        if (measured || off) {
            // Lines that fit below y: a tile 10 inches high with 4 used leaves 6 / 0.18, so 33.
            reportLastLine = static_cast<int>((m.tileHeight - y / m.dpiY) / REPORT_LINE_INCHES);
            reportLineHeight = std::max(1, static_cast<int>(REPORT_LINE_INCHES * m.dpiY));
            // The original font goes back in so that the present one can be deleted, and
            // selectFont then returns the original once more for endOfReport.
            DeleteObject(SelectObject(hdc, fontBefore));
            fontBefore = selectFont(hdc, REPORT_LINE_INCHES, &lf);
            SetTextColor(hdc, 0);
            setTextAlign(hdc, 0);
            reportCurrentLine = 1;
        }
        if (off && !measured)
            reportLine(0, REPORT_ORDINATES_OFF);
        if (measured) {
            reportLine(0, report_unitsline(joint ? joint->getS("Units") : "").c_str());
            ++reportCurrentLine;
            const bool cone = shape->radius1 != shape->radius2;
            const float thickness = parse_float(settings_text("TemplateThickness"));
            reportLine(0, report_firstnumberline(cone, thickness, settings_text("TemplateThicknessUnits")).c_str());
            ++reportCurrentLine;
            reportLine(0, REPORT_SECOND_NUMBER);
            const float cosHalf = std::cos(shape->halfAngle);
            // A cancelled job draws no more text.
            for (std::size_t k = 0; k < printPaths->lines.size() && !printCancelled; ++k)
                measuredLine(*this, k, cone, cosHalf);
        }

        EndPage(hdc);
        std::string fileFailure;
        if (printCancelled) {
            AbortDoc(hdc);
        } else {
            SetLastError(ERROR_SUCCESS);
            if (EndDoc(hdc) <= 0)
                fileFailure = print_filefailure();
        }
        // Set after AbortDoc as well as EndDoc, so that endOfReport does not abort a job already
        // closed.
        finished = true;
        endOfReport();
        // Shown only after the context is released, so an open message box holds no printer.
        if (!fileFailure.empty())
            MessageBoxA(nullptr, fileFailure.c_str(), PRINT_FILE_FAILED_CAPTION, MB_ICONINFORMATION);
    } catch (...) {
        // Gives back the context, font and region and ends the job before the exception goes on to
        // the caller.
        endOfReport();
        throw;
    }
}
