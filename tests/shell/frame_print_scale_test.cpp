// Print > component to a PDF printer, the file rasterised at 600 dpi by an
// independent renderer (pdftoppm): a miter's six sheets, joined through
// their alignment marks, put the +-180 degree guidelines pi * D apart, the
// inch ticks an inch apart and every tile's left edge 0.1 inch inside the
// margin. A cancelled job and one that fails part way leave no file.
#include "print_job_fixture.h"

#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "geometry/point_range_error.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "print/page_metrics.h"
#include "print/page_selection.h"
#include "print/print_job.h"
#include "print/print_layout.h"
#include "views/graphics_window.h"

#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using tubrix_platform::testing::pdfPrinter;

constexpr int DPI = 600;
constexpr double PI = 3.14159265358979;

bool green(QRgb p) { return qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80; }
bool blue(QRgb p) { return qBlue(p) > 200 && qRed(p) < 40 && qGreen(p) < 40; }

// Centres of runs of adjacent columns that pass.
std::vector<double> runCentres(const std::vector<bool>& pass)
{
    std::vector<double> centres;
    for (std::size_t x = 0; x < pass.size();) {
        if (!pass[x]) {
            ++x;
            continue;
        }
        std::size_t end = x;
        while (end < pass.size() && pass[end])
            ++end;
        centres.push_back((x + end - 1) / 2.0);
        x = end;
    }
    return centres;
}

// Long vertical lines of the guideline colour, and of the axis colour (the
// axial scale stands in for the 0 degree guideline): their centre columns.
std::vector<double> guidelinesOn(const QImage& sheet)
{
    std::vector<bool> pass(static_cast<std::size_t>(sheet.width()), false);
    for (int x = 0; x < sheet.width(); ++x) {
        int n = 0;
        for (int y = 0; y < sheet.height(); ++y)
            n += green(sheet.pixel(x, y)) || blue(sheet.pixel(x, y));
        pass[static_cast<std::size_t>(x)] = n > sheet.height() / 2;
    }
    return runCentres(pass);
}

// The centre of an alignment mark's cross near (x0, y0): the column and the
// row holding an unbroken marking run as long as the cross's arms (0.2 inch),
// where the box's sides are shorter and a line passing by is longer.
QPointF markNear(const QImage& sheet, int x0, int y0)
{
    const int r = 100;
    const int arm = 2 * DPI / 10 + 1;
    auto longestRun = [&](int fixed, bool column) {
        int best = 0, run = 0;
        for (int t = -r; t <= r; ++t) {
            const int x = column ? fixed : x0 + t, y = column ? y0 + t : fixed;
            run = sheet.valid(x, y) && blue(sheet.pixel(x, y)) ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    auto armAt = [&](bool column) {
        std::vector<bool> pass(2 * r + 1, false);
        for (int t = -r; t <= r; ++t)
            pass[static_cast<std::size_t>(t + r)] = std::abs(longestRun((column ? x0 : y0) + t, column) - arm) <= 4;
        const std::vector<double> centres = runCentres(pass);
        return centres.size() == 1 ? centres[0] - r + (column ? x0 : y0) : -1.0;
    };
    return QPointF(armAt(true), armAt(false));
}

// Columns of the longest downward ticks under a length scale's line: the
// row with the most scale pixels within the region.
std::vector<double> inchTicksOn(const QImage& sheet, const QRect& region)
{
    const QRect r = region.intersected(sheet.rect());
    int lineY = -1, most = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        int n = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            n += blue(sheet.pixel(x, y));
        if (n > most) {
            most = n;
            lineY = y;
        }
    }
    if (lineY < 0)
        return {};
    std::vector<int> run(static_cast<std::size_t>(sheet.width()), 0);
    for (int x = r.left(); x <= r.right(); ++x) {
        int y = lineY + 2;
        while (y <= r.bottom() && blue(sheet.pixel(x, y)))
            ++y;
        run[static_cast<std::size_t>(x)] = y - (lineY + 2);
    }
    // Tick lengths that occur on several ticks; the longest such is the inch.
    std::map<int, int> lengths;
    for (std::size_t x = 1; x < run.size(); ++x)
        if (run[x] > 3 && run[x - 1] <= 3)
            ++lengths[run[x]];
    int inch = 0;
    for (const auto& [length, count] : lengths)
        if (count >= 4)
            inch = length;
    std::vector<bool> pass(run.size(), false);
    for (std::size_t x = 0; x < run.size(); ++x)
        pass[x] = inch > 0 && std::abs(run[x] - inch) <= 2;
    return runCentres(pass);
}

class PrintScale : public PrintJobTest {
protected:
    void SetUp() override
    {
        PrintJobTest::SetUp();
        file = folder / "miter.pdf";
        usePrinters({pdfPrinter("PDF", file)});
        for (const auto& [key, value] : std::map<std::string, std::string>{{"LineColorGuidelines", "00FF00"},
                                                                           {"LineStyleGuidelines", "SOLID"},
                                                                           {"LineColorAxis", "0000FF"},
                                                                           {"LineColorInternal", "FF8000"}})
            if (Param* p = settings.get(key.c_str()))
                p->set(value.c_str(), 0);
    }
    // Prints every page of the miter's template.
    void printAll(JointWindow* joint)
    {
        ASSERT_NE(joint, nullptr);
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [](HWND dialog) {
            UpdateWindow(dialog);
            tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
        });
        ASSERT_TRUE(printFromMenu(0));
    }
    std::vector<QImage> rasterise(int pages = 0)
    {
        const std::string prefix = folder / "sheet";
        std::string command = "pdftoppm -r 600 -aa no -aaVector no ";
        if (pages > 0)
            command += "-l " + std::to_string(pages) + " ";
        command += "-png '" + file + "' '" + prefix + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::vector<QImage> sheets;
        // A Letter sheet at 600 dpi is larger than the reader takes by default.
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(1024);
        for (int i = 1;; ++i) {
            QImage image(QString::fromStdString(prefix + "-" + std::to_string(i) + ".png"));
            if (image.isNull())
                break;
            sheets.push_back(image.convertToFormat(QImage::Format_RGB32));
        }
        QImageReader::setAllocationLimit(limit);
        return sheets;
    }
    bool anyFileLeft() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            if (entry.path().filename().string().rfind("miter.pdf", 0) == 0)
                return true;
        return false;
    }
    std::string file;
};

TEST_F(PrintScale, SheetsJoinedThroughTheirMarksMeasureTrueToScale)
{
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    JointWindow* joint = miterOf("12.75");
    printAll(joint);
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::vector<QImage> sheets = rasterise();
    ASSERT_EQ(sheets.size(), 6u);
    ASSERT_EQ(sheets[0].width(), 5100);

    // The tile corner: the margin and the 0.1-inch gutter in from the paper's edge.
    const int edgeX = static_cast<int>(std::lround((pageMetrics.margins.left / 1000.0 + 0.1) * DPI));
    const int edgeY = static_cast<int>(std::lround((pageMetrics.margins.top / 1000.0 + 0.1) * DPI));
    const int W = pageMetrics.tileWidthPx;
    ASSERT_EQ(W, static_cast<int>(std::lround(pageMetrics.tileWidth * DPI)));

    // Each sheet placed on the grid by its marks: the right mark of one is
    // the left mark of the next.
    std::vector<double> offset(sheets.size(), 0);
    for (std::size_t c = 0; c < sheets.size(); ++c) {
        SCOPED_TRACE(c);
        if (c > 0) {
            const QPointF left = markNear(sheets[c], edgeX, edgeY);
            EXPECT_NEAR(left.x(), edgeX, 1) << "the tile's left edge 0.1 inch inside the margin";
            EXPECT_NEAR(left.y(), edgeY, 1);
            const QPointF previousRight = markNear(sheets[c - 1], edgeX + W, edgeY);
            EXPECT_NEAR(previousRight.x(), edgeX + W, 1);
            EXPECT_NEAR(previousRight.y(), left.y(), 1) << "neighbouring marks coincide";
            offset[c] = offset[c - 1] + previousRight.x() - left.x();
        }
    }

    std::vector<double> guides;
    for (std::size_t c = 0; c < sheets.size(); ++c)
        for (const double x : guidelinesOn(sheets[c]))
            guides.push_back(x + offset[c]);
    std::sort(guides.begin(), guides.end());
    // A line in the gutter shows on both neighbours, at one place of the grid.
    guides.erase(std::unique(guides.begin(), guides.end(), [](double a, double b) { return b - a < 3; }),
                 guides.end());
    std::string at;
    for (const double g : guides)
        at += std::to_string(g) + " ";
    ASSERT_EQ(guides.size(), 5u) << "-180, -90, 0, 90 and 180 degrees: " << at;
    const double circumference = PI * 12.75 * DPI;
    const double measured = guides.back() - guides.front();
    EXPECT_NEAR(measured, circumference, circumference * 0.001) << "+-180 degree guidelines pi * D apart";
    // The 0 and +-90 degree lines between them, a quarter round apart.
    for (const double quarter : {0.25, 0.5, 0.75}) {
        const double want = guides.front() + quarter * circumference;
        const double nearest = *std::min_element(guides.begin(), guides.end(), [&](double a, double b) {
            return std::fabs(a - want) < std::fabs(b - want);
        });
        EXPECT_NEAR(nearest, want, circumference * 0.001) << quarter;
    }

    const std::vector<double> ticks =
        inchTicksOn(sheets[0], QRect(0, sheets[0].height() / 2, sheets[0].width(), sheets[0].height() / 2));
    ASSERT_GE(ticks.size(), 5u);
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_NEAR(ticks[i] - ticks[i - 1], DPI, 1) << "inch ticks at " << ticks[i - 1] << ", " << ticks[i];
}

TEST_F(PrintScale, TheReportsOverviewMeasuresOneToTwiceThePageDivisor)
{
    if (std::system("command -v pdftoppm > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    for (const auto& [key, value] :
         std::map<std::string, std::string>{{"MeasureFrom", "zero"}, {"MeasureValue", "1"}, {"MeasureUnits", "in"}})
        if (Param* p = settings.get(key.c_str()))
            p->set(value.c_str(), 0);
    JointWindow* joint = miterOf("6");
    ASSERT_NE(joint, nullptr);
    {
        tubrix_test::ModalScript script;
        script.answer("PrintDlg", 1, "Print");
        const auto items = tubrix_test::openMenuBarPopup(frameWindow, 1);
        int report = -1;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].text == "&Report")
                report = static_cast<int>(i);
        ASSERT_TRUE(choose(1, 3300, report));
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::vector<QImage> sheets = rasterise(1);
    ASSERT_EQ(sheets.size(), 1u);
    // Three pages across, one down: the overview at 1 : 6 fills the upper left
    // quarter of the area an inch below its top, its inch ticks 100 dots apart.
    const int left = static_cast<int>(std::lround(pageMetrics.margins.left / 1000.0 * DPI));
    const int top = static_cast<int>(std::lround(pageMetrics.margins.top / 1000.0 * DPI)) + DPI;
    const QRect quarter(left, top, pageMetrics.areaWidthPx / 2, pageMetrics.areaHeightPx / 2);
    const std::vector<double> ticks = inchTicksOn(sheets[0], quarter);
    // The longest run of ticks a sixth of an inch apart (a digit of a
    // label may pass for a tick between them).
    std::size_t longest = 0;
    for (std::size_t start = 0; start < ticks.size(); ++start) {
        std::size_t chain = 1;
        double at = ticks[start];
        for (std::size_t i = start + 1; i < ticks.size(); ++i)
            if (std::fabs(ticks[i] - at - DPI / 6.0) <= 1) {
                at = ticks[i];
                ++chain;
            }
        longest = std::max(longest, chain);
    }
    // Ten inches of the scale in a row, each a sixth of an inch to the dot.
    EXPECT_GE(longest, 10u);
}

TEST_F(PrintScale, ACancelledJobLeavesNoFile)
{
    JointWindow* joint = miterOf("12.75");
    duringSheet = [](int sheet) {
        if (sheet == 2)
            SendMessageA(printProgressDlg, WM_COMMAND, IDC_PRINT_CANCEL, 0);
    };
    printAll(joint);
    EXPECT_EQ(sheets.size(), 3u);
    EXPECT_FALSE(anyFileLeft());
    EXPECT_EQ(settings_text("DOINGPRINTNOW"), std::string("0"));
    EXPECT_TRUE(IsWindowEnabled(frameWindow));
}

TEST_F(PrintScale, APointRangeErrorWhilePrintingEndsTheJobWithItsMessageAndNoFile)
{
    JointWindow* joint = miterOf("12.75");
    ASSERT_NE(joint, nullptr);
    duringSheet = [](int sheet) {
        if (sheet == 1)
            throw PointRangeError("point index out of range");
    };
    {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [](HWND dialog) {
            UpdateWindow(dialog);
            tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
        });
        script.answer("MessageBox", IDOK, "Failed");
        ASSERT_TRUE(printFromMenu(0));
        EXPECT_EQ(script.transcript().back().text, POINT_RANGE_ERROR_TEXT);
        EXPECT_EQ(script.transcript().back().owner, joint->hwndChild);
    }
    EXPECT_EQ(sheets.size(), 2u);
    EXPECT_FALSE(anyFileLeft()) << "no half file";
    EXPECT_EQ(joints.size(), 1u);
    EXPECT_EQ(settings_text("DOINGPRINTNOW"), std::string("0"));
    EXPECT_EQ(currentPrintLayout, nullptr);
    EXPECT_EQ(printProgressDlg, nullptr);
    EXPECT_TRUE(IsWindowEnabled(frameWindow));
}

}  // namespace
