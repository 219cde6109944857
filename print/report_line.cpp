// One line of the measurement report on the printer: trailing spaces gone,
// a new page with its header when the line lies past the page, and a text
// too wide for the page broken at spaces onto the following lines.
#include "app/joint/joint_window.h"
#include "print/page_metrics.h"
#include "print/print_layout.h"

#include <algorithm>
#include <string>

namespace {

int widthOf(HDC dc, const std::string& text)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}  // namespace

void PrintLayout::reportLine(int x, const char* text)
{
    const std::string whole = text ? text : "";
    std::string copy = whole;
    while (!copy.empty() && copy.back() == ' ')
        copy.pop_back();

    if (reportCurrentLine > reportLastLine) {
        EndPage(hdc);
        StartPage(hdc);
        reportPageHeight = pageMetrics.areaHeightPx;
        SetViewportOrgEx(hdc, reportOriginX, reportOriginY, nullptr);
        SetViewportExtEx(hdc, reportPageWidth, reportPageHeight, nullptr);
        SetWindowExtEx(hdc, reportPageWidth, reportPageHeight, nullptr);
        SetWindowOrgEx(hdc, 0, 0, nullptr);
        SelectClipRgn(hdc, nullptr);
        reportCurrentLine = 0;
        ++reportPage;
        // Room for the header and a line below it whatever the line height,
        // so the header's own line never turns the page again.
        reportLineHeight = std::max(reportLineHeight, 1);
        reportLastLine = std::max(pageMetrics.vertRes / reportLineHeight - 1, 2);
        const char* name = joint ? joint->getS("JointName") : "";
        std::string header = name ? name : "";
        header += " (Page ";
        header += std::to_string(reportPage);
        header += ")";
        reportLine(0, header.c_str());
        reportCurrentLine += 2;
    }
    if (copy.empty())
        return;

    const int room = pageMetrics.areaWidthPx - x;
    const int y = reportCurrentLine * reportLineHeight;
    if (widthOf(hdc, copy) < room) {
        TextOutA(hdc, x, y, copy.c_str(), static_cast<int>(copy.size()));
        return;
    }
    for (std::size_t space = copy.rfind(' '); space != std::string::npos && space > 0;
         space = copy.rfind(' ', space - 1)) {
        const std::string part = copy.substr(0, space);
        if (widthOf(hdc, part) < room) {
            TextOutA(hdc, x, y, part.c_str(), static_cast<int>(part.size()));
            ++reportCurrentLine;
            reportLine(x, whole.substr(space + 1).c_str());
            return;
        }
    }
    // One word wider than the page: drawn whole, past the edge.
    TextOutA(hdc, x, y, whole.c_str(), static_cast<int>(whole.size()));
}
