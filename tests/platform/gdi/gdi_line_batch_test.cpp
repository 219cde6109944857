// Lines on a PDF page: runs of one pen reach the file as one path, and the
// page printed from it is what the lines drawn one by one printed, read back
// with poppler (pdftoppm) and by inflating the page contents.
#include "pdf_pages.h"
#include "platform/win.h"
#include "platform/win_print.h"

#include <QRect>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace tubrix_platform;
using namespace pdf_pages;

namespace {

// A print job on the test's PDF printer: one page per entry of `pages`,
// each drawn by its function on the printer context.
void printPages(const std::string& file, const std::vector<std::function<void(HDC)>>& pages)
{
    HDC dc = CreateDCA("WINSPOOL", "PDF", file.c_str(), nullptr);
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{};
    info.cbSize = sizeof info;
    ASSERT_GT(StartDocA(dc, &info), 0);
    for (const auto& draw : pages) {
        ASSERT_GT(StartPage(dc), 0);
        draw(dc);
        ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
}

// A zigzag of sharp and shallow turns, as the template lines have them.
std::vector<POINT> zigzag(int left, int top)
{
    std::vector<POINT> points;
    for (int i = 0; i <= 24; ++i)
        points.push_back(POINT{left + 60 * i, top + (i % 2 ? 0 : 40 + 25 * (i % 5))});
    return points;
}

void drawRun(HDC dc, const std::vector<POINT>& points)
{
    MoveToEx(dc, points[0].x, points[0].y, nullptr);
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(dc, points[i].x, points[i].y);
}

// Runs `draw` with a new pen selected, then deletes the pen.
void withPen(HDC dc, int style, int width, COLORREF color, const std::function<void()>& draw)
{
    HPEN pen = CreatePen(style, width, color);
    HGDIOBJ before = SelectObject(dc, pen);
    draw();
    SelectObject(dc, before);
    DeleteObject(pen);
}

int strokes(const std::string& contents) { return occurrences(contents, "\nS\n"); }
int moves(const std::string& contents) { return occurrences(contents, " m\n"); }
int lines(const std::string& contents) { return occurrences(contents, " l\n"); }

// Every dark pixel of `a` within one pixel of a dark pixel of `b`; answers
// the pixels that are not.
int darkBeyondOnePixel(const GreyImage& a, const GreyImage& b, QRect area)
{
    int beyond = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!a.dark(x, y))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.dark(x + dx, y + dy);
            beyond += !near;
        }
    return beyond;
}

int darkIn(const GreyImage& image, QRect area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += image.dark(x, y);
    return dark;
}

}  // namespace

// How many paths the lines of a page make: a run of one solid pen is one
// subpath, later runs of the same pen join its path, and another pen starts
// a path of its own. A dashed pen keeps one path per line, its pattern
// starting again at each. A metafile played on the page goes the same way.
TEST_F(PdfTest, LinesOfOnePenReachThePageAsOnePath)
{
    const std::vector<POINT> run = zigzag(300, 300);
    const int segments = static_cast<int>(run.size()) - 1;
    struct Case {
        const char* name;
        std::function<void(HDC)> draw;
        int strokes, moves, lines;
    };
    const std::vector<Case> cases = {
        {"one run", [&](HDC dc) { drawRun(dc, run); }, 1, 1, segments},
        {"as one polyline", [&](HDC dc) { Polyline(dc, run.data(), static_cast<int>(run.size())); }, 1, 1, segments},
        {"two runs of one pen",
         [&](HDC dc) {
             drawRun(dc, run);
             drawRun(dc, zigzag(300, 900));
         },
         1, 2, 2 * segments},
        {"a polyline going on from a run",
         [&](HDC dc) {
             drawRun(dc, run);
             const POINT more[] = {run.back(), POINT{2000, 2000}, POINT{2100, 1900}};
             Polyline(dc, more, 3);
         },
         1, 1, segments + 2},
        {"a second pen",
         [&](HDC dc) {
             drawRun(dc, run);
             withPen(dc, PS_SOLID, 12, RGB(0, 80, 200), [&] { drawRun(dc, zigzag(300, 900)); });
         },
         2, 2, 2 * segments},
        {"a dashed pen",
         [&](HDC dc) { withPen(dc, PS_DASH, 0, 0, [&] { drawRun(dc, run); }); }, segments, segments, segments},
        {"played from a metafile",
         [&](HDC dc) {
             HDC recorder = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
             drawRun(recorder, run);
             HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
             ENHMETAHEADER header{};
             GetEnhMetaFileHeader(metafile, sizeof header, &header);
             const RECT place{header.rclBounds.left, header.rclBounds.top, header.rclBounds.right,
                              header.rclBounds.bottom};
             PlayEnhMetaFile(dc, metafile, &place);
             DeleteEnhMetaFile(metafile);
         },
         1, 1, segments},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        printPages(file, {c.draw});
        const std::string contents = inflatedContents(file);
        EXPECT_EQ(strokes(contents), c.strokes);
        EXPECT_EQ(moves(contents), c.moves);
        EXPECT_EQ(lines(contents), c.lines);
    }
}

// The page printed from one path per run equals, within a pixel, the page
// whose segments were each stroked on their own (each followed by a pixel
// under its end, which ends the path): cosmetic and wide pens, sharp turns.
TEST_F(PdfTest, GatheredLinesPrintAsTheirSegmentsDid)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) not installed";
    auto draw = [](bool segmentBySegment) {
        return [segmentBySegment](HDC dc) {
            auto figure = [&](int top) {
                const std::vector<POINT> run = zigzag(300, top);
                MoveToEx(dc, run[0].x, run[0].y, nullptr);
                for (std::size_t i = 1; i < run.size(); ++i) {
                    LineTo(dc, run[i].x, run[i].y);
                    if (segmentBySegment)
                        SetPixel(dc, run[i].x, run[i].y, 0);
                }
            };
            figure(300);
            withPen(dc, PS_SOLID, 3, 0, [&] { figure(700); });
            withPen(dc, PS_SOLID, 25, 0, [&] { figure(1100); });
        };
    };
    printPages(file, {draw(false), draw(true)});
    const std::string contents = inflatedContents(file);
    ASSERT_GE(strokes(contents), 3 * 24 + 3) << "the second page strokes segment by segment";

    GreyImage gathered, separate;
    ASSERT_TRUE(rasterise(file, folder, gathered, 1));
    ASSERT_TRUE(rasterise(file, folder, separate, 2));
    const QRect area(0, 0, gathered.width, gathered.height);
    EXPECT_GT(darkIn(gathered, area), 3 * 1440);
    EXPECT_EQ(darkBeyondOnePixel(gathered, separate, area), 0);
    EXPECT_EQ(darkBeyondOnePixel(separate, gathered, area), 0);
}

// Gathered lines keep their place among the other drawing: what is drawn
// after them covers them, a clip selected after them does not cut them, and
// lines drawn before EndPage print on their own page.
TEST_F(PdfTest, GatheredLinesKeepTheirPlaceAmongTheDrawing)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) not installed";
    HRGN clip = CreateRectRgn(0, 0, 1000, 6000);
    printPages(file, {
                         [&](HDC dc) {
                             withPen(dc, PS_SOLID, 30, 0, [&] {
                                 MoveToEx(dc, 200, 500, nullptr);
                                 LineTo(dc, 2000, 500);
                             });
                             // A white box over the black line's end, then a white pen across it.
                             RECT box{1800, 400, 2100, 600};
                             FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                             withPen(dc, PS_SOLID, 30, RGB(255, 255, 255), [&] {
                                 MoveToEx(dc, 600, 300, nullptr);
                                 LineTo(dc, 600, 700);
                             });
                             // A run that goes on after a clip is selected: only its
                             // second line is cut.
                             withPen(dc, PS_SOLID, 10, 0, [&] {
                                 MoveToEx(dc, 200, 1500, nullptr);
                                 LineTo(dc, 2000, 1500);
                                 SelectClipRgn(dc, clip);
                                 LineTo(dc, 2000, 2500);
                                 LineTo(dc, 200, 2500);
                                 SelectClipRgn(dc, nullptr);
                             });
                         },
                         [](HDC) {},
                     });
    DeleteObject(clip);

    GreyImage page, blank;
    ASSERT_TRUE(rasterise(file, folder, page, 1));
    ASSERT_TRUE(rasterise(file, folder, blank, 2));
    const int left = 0, top = 0;  // the printable area's corner on the paper: no strips
    auto at = [&](int x, int y) { return page.dark(left + x, top + y); };
    EXPECT_TRUE(at(400, 500));
    EXPECT_FALSE(at(600, 500)) << "the white line is drawn over the black one";
    EXPECT_TRUE(at(1700, 500));
    EXPECT_FALSE(at(1900, 500)) << "the white box is drawn over the black line";
    EXPECT_TRUE(at(1500, 1500)) << "a line drawn before the clip was selected is not cut";
    EXPECT_FALSE(at(2000, 2000)) << "a line drawn under the clip is cut";
    EXPECT_TRUE(at(500, 2500));
    EXPECT_FALSE(at(1500, 2500));
    EXPECT_EQ(darkIn(blank, QRect(0, 0, blank.width, blank.height)), 0);
}

// Lines that lie wholly outside the clip or the paper are left out of the
// file; one that reaches in, by its points or by the width of its pen, is
// kept, and a run that leaves the clip and comes back goes on as a new run.
TEST_F(PdfTest, LinesThatCannotShowAreLeftOut)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) not installed";
    HRGN clip = CreateRectRgn(1000, 1000, 3000, 3000);
    printPages(file, {[&](HDC dc) {
                   MoveToEx(dc, -30000, 500, nullptr);  // far off the paper
                   LineTo(dc, -20000, 600);
                   LineTo(dc, -20000, 3000);
                   SelectClipRgn(dc, clip);
                   MoveToEx(dc, 200, 1200, nullptr);  // left of the clip
                   LineTo(dc, 900, 1300);
                   MoveToEx(dc, 500, 2000, nullptr);  // into the clip, out, and in again
                   LineTo(dc, 2000, 2000);
                   LineTo(dc, 2000, 3500);
                   LineTo(dc, 4000, 3500);
                   LineTo(dc, 4000, 4500);
                   LineTo(dc, 2500, 2800);
                   withPen(dc, PS_SOLID, 40, 0, [&] {  // its centre outside, its pen inside
                       MoveToEx(dc, 1500, 990, nullptr);
                       LineTo(dc, 2500, 990);
                   });
                   SelectClipRgn(dc, nullptr);
               }});
    DeleteObject(clip);

    const std::string contents = inflatedContents(file);
    // The clip's box, then the four lines that reach the clip in three runs.
    EXPECT_EQ(lines(contents), 4 + 4) << contents;
    EXPECT_EQ(moves(contents), 1 + 3) << contents;
    GreyImage page;
    ASSERT_TRUE(rasterise(file, folder, page, 1));
    const int left = 0, top = 0;
    EXPECT_TRUE(page.dark(left + 1500, top + 2000));
    EXPECT_TRUE(page.dark(left + 2000, top + 2500));
    EXPECT_FALSE(page.dark(left + 2000, top + 3200)) << "cut by the clip";
    EXPECT_FALSE(page.dark(left + 700, top + 2000)) << "cut by the clip";
    EXPECT_TRUE(page.dark(left + 2000, top + 1005)) << "the wide pen reaches into the clip";
}
