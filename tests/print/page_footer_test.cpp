// The page footer on a recording device context and in a DXF output: the
// page map's cells, the left texts per page and tile width, the label block
// against the reference line, the label columns and the marker for labels
// left out, the report's continuation pages, and the DXF texts' positions.
#include "layout_fixture.h"

#include "dxf_capture.h"

#include "platform/gdi/internal_gdi_recording.h"
#include "print/footer_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using tubrix_platform::createRecordingDC;
using tubrix_platform::DrawOp;
using tubrix_platform::DrawRecord;
using tubrix_platform::recordsOf;

const float kNoReference = std::numeric_limits<float>::quiet_NaN();
const char* const kRights = "Copyright Quandrel LLC. All rights reserved.";

// Tile sizes of one test in device pixels at dpi, restored afterwards.
struct TileScope {
    TileScope(int widthPx, int heightPx, int dpi) : saved(pageMetrics)
    {
        pageMetrics.tileWidthPx = widthPx;
        pageMetrics.tileHeightPx = heightPx;
        pageMetrics.tileWidth = static_cast<float>(widthPx) / dpi;
        pageMetrics.tileHeight = static_cast<float>(heightPx) / dpi;
        pageMetrics.dpiX = pageMetrics.dpiY = static_cast<float>(dpi);
        tubrix_platform::setFakeFontMetrics(true);
    }
    ~TileScope()
    {
        pageMetrics = saved;
        tubrix_platform::setFakeFontMetrics(false);
    }
    PageMetrics saved;
};

struct Footer {
    Footer(int widthPx, int heightPx, int dpi, const char* units = "in")
        : tile(widthPx, heightPx, dpi), on(pipePart(2), units, {}),
          dc(createRecordingDC({widthPx, heightPx, dpi, dpi, false}))
    {
        on.test.joint.paramMap.add(new Param("JointName", -1, "Elbow 3", PV_TEXT, CK_NONE, 0));
        PrintLayout& l = layout();
        l.devScaleX = l.devScaleY = static_cast<float>(dpi);
        l.pageCols = l.pageRows = 1;
        l.extents = box(0, 0, 10, 10);
    }
    ~Footer() { DeleteDC(dc); }
    PrintLayout& layout() { return *on.layout; }
    const std::vector<DrawRecord>& records() const { return *recordsOf(dc); }

    std::vector<const DrawRecord*> texts() const
    {
        std::vector<const DrawRecord*> all;
        for (const DrawRecord& r : records())
            if (r.op == DrawOp::Text)
                all.push_back(&r);
        return all;
    }
    const DrawRecord* text(const std::string& wanted) const
    {
        for (const DrawRecord* r : texts())
            if (r->text == wanted)
                return r;
        return nullptr;
    }
    // Outlines drawn as MoveTo and four LineTo: left, top, right, bottom.
    std::vector<RECT> outlines() const
    {
        std::vector<RECT> found;
        const auto& all = records();
        for (std::size_t i = 0; i + 4 < all.size(); ++i) {
            if (all[i].op != DrawOp::MoveTo)
                continue;
            bool four = true;
            for (std::size_t k = 1; k <= 4; ++k)
                four = four && all[i + k].op == DrawOp::LineTo;
            if (!four)
                continue;
            const POINT a = all[i].logical.back(), c = all[i + 2].logical.back();
            found.push_back({std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)});
        }
        return found;
    }
    void addLabels(int count, int length = 10)
    {
        for (int i = 0; i < count; ++i) {
            // Built in place: GCC 12 at -O3 misreads a concatenation here.
            std::string line(static_cast<std::size_t>(length), 'x');
            const std::string number = std::to_string(i);
            line.replace(0, number.size() + 1, "L" + number);
            layout().addLabel(line.c_str());
        }
    }

    TileScope tile;
    LayoutOn on;
    HDC dc;
};

bool inside(const RECT& inner, const RECT& outer)
{
    return inner.left > outer.left && inner.right < outer.right && inner.top > outer.top &&
           inner.bottom < outer.bottom;
}

TEST(PageFooter, PageMapCellsFollowTheGridAndMarkTheCurrentPage)
{
    // 7.5 by 10.3 inch tiles at 200 dpi: cell heights by the tile's aspect.
    struct Case {
        int cols, rows, col, row;
        int cellW, gap;  // device pixels
        float cellInchesW, gapInches;
    } cases[] = {
        {3, 2, 1, 1, 40, 8, 0.2f, 0.04f},       // up to five columns: 0.2 in cells, 0.04 in gaps
        {8, 1, 5, 0, 30, 5, 0.15f, 0.025f},     // more: 1.2 in shared out, gap a sixth of a cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        Footer f(1500, 2060, 200);
        f.layout().pageCols = c.cols;
        f.layout().pageRows = c.rows;
        f.layout().drawFooter(f.dc, c.col, c.row, kNoReference, 0);

        const int page = c.row * c.cols + c.col + 1;
        EXPECT_NE(f.text("page " + std::to_string(page) + " of " + std::to_string(c.cols * c.rows)), nullptr);
        std::vector<RECT> cells = f.outlines();
        ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.cols * c.rows + 1));
        // The inner mark is the one narrower outline; the cells come in rows.
        const auto narrowest = std::min_element(cells.begin(), cells.end(), [](const RECT& a, const RECT& b) {
            return a.right - a.left < b.right - b.left;
        });
        const RECT mark = *narrowest;
        cells.erase(narrowest);
        EXPECT_EQ(c.cellW, static_cast<int>(std::round(c.cellInchesW * 200)));
        const int cellH = static_cast<int>(c.cellInchesW * 2060 / 1500 * 200);
        for (int i = 0; i < c.cols * c.rows; ++i) {
            EXPECT_EQ(cells[i].right - cells[i].left, c.cellW);
            EXPECT_NEAR(cells[i].bottom - cells[i].top, cellH, 1);
        }
        // Neighbouring cells of a row stand one gap apart; rows too.
        EXPECT_EQ(cells[1].left - cells[0].right, c.gap);
        EXPECT_EQ(c.gap, static_cast<int>(c.gapInches * 200 + 0.01f));
        if (c.rows > 1) {
            EXPECT_EQ(cells[c.cols].top - cells[0].bottom, c.gap);
        }
        // The grid ends a mark's size (0.1 inch) short of the tile's right edge.
        EXPECT_EQ(cells[c.cols - 1].right + c.gap, 1500 - 20);
        // The inner mark stands in the cell of the page and in no other.
        for (int i = 0; i < c.cols * c.rows; ++i)
            EXPECT_EQ(inside(mark, cells[i]), i == page - 1) << "cell " << i;
    }

    Footer single(1500, 2060, 200);
    single.layout().drawFooter(single.dc, 0, 0, kNoReference, 0);
    EXPECT_NE(single.text("page 1 of 1"), nullptr);
    EXPECT_TRUE(single.outlines().empty());
}

TEST(PageFooter, LeftTextsCarryTheResaleRemarkOnTheFirstPageOnly)
{
    const std::string rightsAndRemark = std::string(kRights) + " " + FOOTER_RESALE;
    {
        Footer wide(780, 1000, 100);  // 7.8 inch tile: the remark joins line 3
        wide.layout().pageCols = 2;
        wide.layout().drawFooter(wide.dc, 0, 0, kNoReference, 0);
        const DrawRecord* line3 = wide.text(rightsAndRemark);
        ASSERT_NE(line3, nullptr);
        EXPECT_EQ(line3->logical[0].y, 2 * 18 + 1);
        EXPECT_EQ(wide.text(FOOTER_RESALE), nullptr);

        Footer second(780, 1000, 100);
        second.layout().pageCols = 2;
        second.layout().drawFooter(second.dc, 1, 0, kNoReference, 0);
        EXPECT_NE(second.text(kRights), nullptr);
        EXPECT_EQ(second.text(rightsAndRemark), nullptr);
        EXPECT_EQ(second.text(FOOTER_RESALE), nullptr);
        const DrawRecord* maker = second.text("Tubrix by Quandrel LLC");
        ASSERT_NE(maker, nullptr);
        EXPECT_EQ(maker->logical[0].x, 20);  // 0.2 inch margin
        EXPECT_EQ(maker->logical[0].y, 1);
        EXPECT_NE(second.text(footer_webaddress()), nullptr);
    }
    {
        Footer narrow(550, 1000, 100);  // 5.5 inch tile: the remark alone as line 4
        narrow.layout().drawFooter(narrow.dc, 0, 0, kNoReference, 0);
        const DrawRecord* line4 = narrow.text(FOOTER_RESALE);
        ASSERT_NE(line4, nullptr);
        EXPECT_EQ(line4->logical[0].y, 3 * 18 + 1);
        EXPECT_NE(narrow.text(kRights), nullptr);
        // The joint's name stands right-aligned a mark's size from the edge.
        const DrawRecord* name = narrow.text("Elbow 3");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->logical[0].x, 550 - 10);
        EXPECT_EQ(name->textAlign & TA_RIGHT, static_cast<UINT>(TA_RIGHT));
    }
}

// The y of the first label line, or -1.
int firstLabelY(const Footer& f)
{
    const DrawRecord* first = f.text(f.on.layout->labels.front());
    return first ? first->logical[0].y : -1;
}

TEST(PageFooter, LabelBlockStaysAboveTheReferenceLineOrMovesBelowIt)
{
    // A 10-inch tile at 100 dpi, reference line 3 inches below its top.
    // Without a reference the block starts right under the page text.
    Footer plain(750, 1000, 100);
    plain.addLabels(4);
    const int top = plain.layout().drawFooter(plain.dc, 0, 0, kNoReference, 0);
    const int start = firstLabelY(plain);
    ASSERT_GT(start, 0);
    EXPECT_EQ(top, start + 4 * 18);  // where a fifth line would go

    // Four lines end at about 1.9 inches (no further than 2.5): they stay.
    Footer small(750, 1000, 100);
    small.addLabels(4);
    small.layout().drawFooter(small.dc, 0, 0, 3.0f, 0);
    EXPECT_EQ(firstLabelY(small), start);

    // Ten lines reach 3 inches down: they fit below the line (6.5 inches of
    // room) and move down by 3.2 inches.
    Footer large(750, 1000, 100);
    large.addLabels(10);
    large.layout().drawFooter(large.dc, 0, 0, 3.0f, 0);
    EXPECT_EQ(firstLabelY(large), start + 320);
    for (const std::string& label : large.layout().labels)
        EXPECT_NE(large.text(label), nullptr) << label;
}

TEST(PageFooter, LinesTooWideForTwoColumnsRunInOneUntilTheMarker)
{
    // A 5-inch tile with the line at 3 inches: 2.5 inches above it, so twelve
    // lines would take two columns; 80-character lines are wider than half
    // the usable width, so one column holds what fits and the marker follows.
    Footer f(750, 500, 100);
    f.addLabels(12, 80);
    f.layout().drawFooter(f.dc, 0, 0, 3.0f, 0);
    const DrawRecord* marker = f.text(FOOTER_LABELS_CUT);
    ASSERT_NE(marker, nullptr);
    int shown = 0;
    int lastY = -1;
    for (const std::string& label : f.layout().labels) {
        if (const DrawRecord* r = f.text(label)) {
            ++shown;
            EXPECT_EQ(r->logical[0].x, 750 - 10);  // one column, right-aligned
            EXPECT_GT(r->logical[0].y, lastY);
            lastY = r->logical[0].y;
        }
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 12);
    // The lines that fit are the first ones, the marker one line below them.
    for (int i = 0; i < shown; ++i)
        EXPECT_NE(f.text(f.layout().labels[static_cast<std::size_t>(i)]), nullptr);
    EXPECT_EQ(marker->logical[0].y, lastY + 18);
    // The block ends half an inch above the line.
    EXPECT_LE(lastY + 18, 250 + 18);
}

TEST(PageFooter, ALongBlockOnATileWithoutTheLineEndsWhereItsLastLineStillFits)
{
    // A 5-inch tile at 100 dpi (18-pixel lines) whose reference line lies
    // below it: forty labels would reach past the bottom edge, so the block
    // is held to the tile and runs on in further columns. Each column holds
    // every line that fits wholly on the tile, and none that does not.
    Footer f(750, 500, 100);
    f.addLabels(40, 6);
    f.layout().drawFooter(f.dc, 0, 0, 7.0f, 0);
    std::vector<int> columns;
    int lowest = 0;
    for (const std::string& label : f.layout().labels) {
        const DrawRecord* r = f.text(label);
        ASSERT_NE(r, nullptr) << label;
        const POINT at = r->logical[0];
        EXPECT_LE(at.y + 18, 500) << label;  // the whole line on the tile
        lowest = std::max(lowest, static_cast<int>(at.y));
        if (std::find(columns.begin(), columns.end(), at.x) == columns.end())
            columns.push_back(at.x);
    }
    EXPECT_GT(columns.size(), 1u);
    // The room left under the lowest line is less than a line.
    EXPECT_GT(lowest + 2 * 18, 500);
    EXPECT_EQ(f.text(FOOTER_LABELS_CUT), nullptr);
}

TEST(PageFooter, ReferenceCloseToTheTopStillGivesOneColumn)
{
    // A 2.5-inch tile with the line at 1.3 inches: more room above than
    // below, and the block's limit (0.8 inch) above its own top. The lines
    // then run in one column, the marker after the first.
    Footer f(750, 250, 100);
    f.addLabels(3);
    f.layout().drawFooter(f.dc, 0, 0, 1.3f, 0);
    EXPECT_NE(f.text(f.layout().labels[0]), nullptr);
    EXPECT_EQ(f.text(f.layout().labels[1]), nullptr);
    EXPECT_NE(f.text(FOOTER_LABELS_CUT), nullptr);
}

TEST(PageFooter, ReportRunsItsLabelsOnOverNumberedContinuationPages)
{
    // 139 dpi: 25-pixel lines on a tile 700 pixels high.
    Footer f(1000, 700, 139);
    f.addLabels(200);
    f.layout().reportPage = 3;
    f.layout().drawFooter(f.dc, 0, 0, kNoReference, 1);

    EXPECT_EQ(f.text("page 1 of 1"), nullptr);  // no page text in the report form
    EXPECT_TRUE(f.outlines().empty());
    int expectedPage = 4;
    int headers = 0;
    bool afterHeader = false;
    std::size_t label = 0;
    int lastY = -1;
    for (const DrawRecord* r : f.texts()) {
        if (r->text.rfind("Elbow 3 (Page ", 0) == 0) {
            EXPECT_EQ(r->text, "Elbow 3 (Page " + std::to_string(expectedPage) + ")");
            EXPECT_EQ(r->logical[0].x, 0);
            EXPECT_EQ(r->logical[0].y, 0);
            EXPECT_EQ(r->textAlign & TA_RIGHT, 0u);
            ++expectedPage;
            ++headers;
            afterHeader = true;
            continue;
        }
        if (label >= f.layout().labels.size() || r->text != f.layout().labels[label])
            continue;
        if (afterHeader) {
            // One line below the header, give or take the overflow.
            EXPECT_GE(r->logical[0].y, 25);
            EXPECT_LT(r->logical[0].y, 50);
            afterHeader = false;
        } else if (lastY >= 0) {
            EXPECT_EQ(r->logical[0].y, lastY + 25);
        }
        EXPECT_LT(r->logical[0].y, 700);
        lastY = r->logical[0].y;
        ++label;
    }
    EXPECT_EQ(label, 200u);  // every line once, in order
    EXPECT_GE(headers, 200 * 25 / 700);
    EXPECT_EQ(f.layout().reportPage, 3 + headers);
}

TEST(PageFooter, DxfFormWritesTheTextsOnTheTextLayerAtWholeInchPositions)
{
    // Extents 2..9 across and -1..4 down, in inches; the same in millimetres.
    for (const char* units : {"in", "mm"}) {
        SCOPED_TRACE(units);
        const float u = units[0] == 'm' ? 25.4f : 1.0f;
        LayoutOn on(pipePart(2), units, {});
        on.test.joint.paramMap.add(new Param("JointName", -1, "Elbow 3", PV_TEXT, CK_NONE, 0));
        PrintLayout& l = *on.layout;
        l.extents = box(2 * u, -1 * u, 9 * u, 4 * u);
        l.devScaleX = l.devScaleY = 1;
        l.pageCols = l.pageRows = 1;
        l.addLabel("Miter 90");
        l.addLabel("OD 4.5");
        CapturedDxf dxf(&l);
        l.dxfOut = &dxf.out;
        l.drawFooter(nullptr, 0, 0, 1.0f, 0);

        struct Want {
            std::string text;
            double x, y;  // inches as stored (y negated)
            int justify;
        } wants[] = {
            {"Tubrix by Quandrel LLC", 1, 4, DXF_JUSTIFY_LEFT},
            {footer_webaddress(), 1, 3.65, DXF_JUSTIFY_LEFT},
            {kRights, 1, 3.3, DXF_JUSTIFY_LEFT},
            {"Elbow 3", 14, 4, DXF_JUSTIFY_RIGHT},
            {"Miter 90", 14, 1 - 0.35, DXF_JUSTIFY_RIGHT},
            {"OD 4.5", 14, 1 - 0.7, DXF_JUSTIFY_RIGHT},
        };
        const auto all = dxf.entities();
        for (const Want& w : wants) {
            SCOPED_TRACE(w.text);
            const CapturedEntity* found = nullptr;
            for (const CapturedEntity& e : all)
                if (e.text && e.text->text.rfind(w.text, 0) == 0)
                    found = &e;
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->layer, "Text");
            EXPECT_NEAR(found->points[0].first, w.x * u, 1e-3);
            EXPECT_NEAR(found->points[0].second, w.y * u, 1e-3);
            EXPECT_NEAR(found->text->height, 0.2 * u, 1e-6);
            EXPECT_EQ(found->text->justification, w.justify);
        }
        for (const CapturedEntity& e : all)
            EXPECT_TRUE(e.text) << "only texts";
    }
}

}  // namespace
