// The identification block in the top band of a page tile: maker, web
// address and rights notice on the left; joint name, page number and a map of
// the page grid on the right; on the first page the module's label lines,
// placed clear of the reference line. The report writes its labels in one
// column running on over further printer pages; the DXF pass writes the same
// texts into the text layer.
#include "print/print_layout.h"

#include "app/joint/joint_window.h"
#include "print/dxf_output.h"
#include "print/footer_texts.h"
#include "print/page_metrics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr float DXF_LINE_SPACING = 0.35f;  // inches

struct MapCells {
    int cw = 3, ch = 3, gap = 1;  // device pixels
};

// Cells of the page map: 0.2 inch wide with 0.04 gaps up to five columns,
// else shared out over 1.2 inches; no taller than 1.2 inches in all.
MapCells mapCells(int cols, int rows, float dsx)
{
    const float aspect = pageMetrics.tileWidthPx > 0 && pageMetrics.tileHeightPx > 0
                             ? static_cast<float>(pageMetrics.tileHeightPx) / pageMetrics.tileWidthPx : 1;
    float w = 0.2f, g = 0.04f;
    if (cols > 5) {
        w = 1.2f / cols;
        g = w / 6;
    }
    float h = w * aspect;
    if (rows > 0 && (h + g) * rows > 1.2f) {
        h = 1.2f / rows;
        w = h / aspect;
        g = h / 6;
    }
    MapCells c;
    c.gap = std::max(1, static_cast<int>(g * dsx));
    c.cw = static_cast<int>(w * dsx);
    c.ch = static_cast<int>(h * dsx);
    if (c.cw <= 2)
        c.cw = 3;
    if (c.ch <= 2)
        c.ch = 3;
    return c;
}

void outline(HDC dc, int left, int top, int right, int bottom)
{
    MoveToEx(dc, left, top, nullptr);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
    LineTo(dc, left, top);
}

void textAt(HDC dc, int x, int y, const std::string& text)
{
    TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// Lines 1 to 4 of the left block; the resale remark joins the rights notice
// on the first page of a wide tile and stands alone below it on a narrow one.
std::vector<std::string> leftTexts(bool firstPage)
{
    std::vector<std::string> lines{footer_makerline(), footer_webaddress(), footer_rights()};
    if (firstPage) {
        if (pageMetrics.tileWidth >= 6)
            lines[2] += std::string(" ") + FOOTER_RESALE;
        else
            lines.push_back(FOOTER_RESALE);
    }
    return lines;
}

}  // namespace

int PrintLayout::drawFooter(HDC dc, int column, int row, float refY, int report)
{
    if (!dc && !dxfOut)
        return 0;
    const bool firstPage = column == 0 && row == 0;
    const char* name = joint ? joint->getS("JointName") : nullptr;
    const std::string jointName = name ? name : "";
    const std::vector<std::string> left = leftTexts(firstPage);

    setTextAlign(dc, TA_LEFT);
    if (!dc) {
        dxfOut->setLayer(DXF_LAYER_TEXT);
        const float xL = std::trunc(fromUnits(extents.x) - 1);
        const float yT = std::trunc(fromUnits(extents.y) - 3);
        for (std::size_t i = 0; i < left.size(); ++i)
            pageTextOutFlat(nullptr, left[i].c_str(), xL, yT + DXF_LINE_SPACING * static_cast<float>(i), 0, 0);
        setTextAlign(nullptr, TA_RIGHT);
        const float xR = std::trunc(fromUnits(extents.z) + 5);
        pageTextOutFlat(nullptr, jointName.c_str(), xR, yT, 0, 0);
        if (!firstPage || report || std::isnan(refY))
            return 0;
        const float top = std::trunc(fromUnits(extents.y) - 2 + 3 * DXF_LINE_SPACING);
        for (std::size_t k = 1; k <= labels.size(); ++k)
            pageTextOutFlat(nullptr, labels[k - 1].c_str(), xR, top + DXF_LINE_SPACING * static_cast<float>(k), 0,
                            0);
        return 0;
    }

    LOGFONTA lf;
    HFONT previousFont = selectFont(dc, 0.18f, &lf);
    SetTextColor(dc, 0);
    const int lineH = static_cast<int>(0.18f * devScaleY);
    const int m = static_cast<int>(0.2f * devScaleY);
    const int markSize = static_cast<int>(std::ceil(0.1f * pageMetrics.dpiX));
    const int tileW = pageMetrics.tileWidthPx;
    const int tileH = pageMetrics.tileHeightPx;
    const int cols = pageCols, rows = pageRows;
    const MapCells cells = mapCells(cols, rows, devScaleX);
    auto finish = [&](int result) {
        HGDIOBJ footerFont = SelectObject(dc, previousFont);
        DeleteObject(footerFont);
        return result;
    };

    for (std::size_t i = 0; i < left.size(); ++i)
        textAt(dc, m, static_cast<int>(i) * lineH + 1, left[i]);

    setTextAlign(dc, TA_RIGHT);
    const int right = tileW - markSize;
    textAt(dc, right, m, jointName);
    int y = m + lineH;
    if (!report) {
        char pageText[64];
        std::snprintf(pageText, sizeof pageText, "page %i of %i", row * cols + column + 1, cols * rows);
        textAt(dc, right, y, pageText);
        y += (3 * lineH) / 2;
        if (cols * rows > 1) {
            const int stepX = cells.cw + cells.gap, stepY = cells.ch + cells.gap;
            for (int j = 0; j < rows; ++j) {
                const int top = y + j * stepY;
                for (int i = 0; i < cols; ++i) {
                    const int l = tileW - cols * stepX - markSize + i * stepX;
                    outline(dc, l, top, l + cells.cw, top + cells.ch);
                    if (i == column && j == row)
                        outline(dc, l + cells.cw - (2 * cells.cw) / 3, top + cells.ch - (2 * cells.ch) / 3,
                                l + (2 * cells.cw) / 3, top + (2 * cells.ch) / 3);
                }
            }
        }
    }

    const int labelCount = static_cast<int>(labels.size());
    int yBelow = y + rows * (cells.ch + cells.gap) + lineH / 2;
    int limit = (labelCount + 1) * lineH + yBelow;
    if (!firstPage)
        return finish(yBelow);

    int n = 1;
    if (!report && !std::isnan(refY)) {
        const float tileTop = fromUnits(extents.y) + row * pageMetrics.tileHeight;
        const float tileBottom = tileTop + pageMetrics.tileHeight;
        const float ref = refY;
        const float dsy = devScaleY != 0 ? devScaleY : 1;
        if (tileBottom <= ref || limit / dsy <= ref - tileTop - 0.5f) {
            // The line is not on this tile, or the block ends well above it.
        } else if (tileBottom - ref - 0.5f > limit / dsy) {
            yBelow += static_cast<int>((ref - tileTop + 0.2f) * dsy);
            limit = (labelCount + 1) * lineH + yBelow;
        } else if (tileBottom - ref > ref - tileTop) {
            yBelow = static_cast<int>((ref - tileTop + 0.5f) * dsy);
            limit = static_cast<int>((tileBottom - tileTop - 0.2f) * dsy);
        } else {
            limit = static_cast<int>((ref - tileTop - 0.5f) * dsy);
        }
        // The block ends a line short of the tile's bottom edge: a line is
        // written while the one before it ends at or above the limit, so a
        // limit any nearer the edge would let the last line run over it.
        if (limit > tileH)
            limit = tileH - lineH;
        // With no room between the block's top and its limit the lines run in
        // one column (a division by zero or a negative count otherwise).
        n = limit - yBelow > 0 ? (labelCount * lineH - lineH) / (limit - yBelow) + 1 : 1;
    }

    int widest = 0;
    for (const std::string& line : labels) {
        SIZE size{0, 0};
        GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    const int colW = static_cast<int>(0.2f * pageMetrics.dpiX) + widest;
    while (n > 0 && n * colW > tileW - 2 * markSize)
        --n;

    y = yBelow;
    for (int k = 0; k < labelCount && n > 0; ++k) {
        const int x = tileW - markSize - (n - 1) * colW;
        if (y >= tileH) {
            // The report's list runs on over a further printer page, headed
            // with the joint's name and the page's number.
            const int overflow = y - tileH;
            EndPage(dc);
            StartPage(dc);
            ++reportPage;
            setTextAlign(dc, TA_LEFT);
            textAt(dc, 0, 0, jointName + " (Page " + std::to_string(reportPage) + ")");
            setTextAlign(dc, TA_RIGHT);
            yBelow += lineH;
            limit += lineH;
            y = overflow + lineH;
        }
        textAt(dc, x, y, labels[static_cast<std::size_t>(k)]);
        y += lineH;
        if (y > limit) {
            --n;
            if (k + 1 < labelCount && n == 0)
                textAt(dc, x, y, FOOTER_LABELS_CUT);
            y = yBelow;
        }
    }
    return finish(y);
}
