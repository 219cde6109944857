#include "layout_fixture.h"

#include "dxf_capture.h"

#include "app/host/module_messages.h"
#include "geometry/shape_params.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "print/page_metrics.h"
#include "print/page_scale.h"
#include "platform/testing/virtual_printer.h"
#include "support/thread_cpu_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace {

using tubrix_platform::createRecordingDC;
using tubrix_platform::DrawOp;
using tubrix_platform::DrawRecord;
using tubrix_platform::recordsOf;

constexpr float kPi = 3.1415927f;
const COLORREF kAxisColour = RGB(0, 0, 0xFF);
const COLORREF kGuideColour = RGB(0, 0xFF, 0);

std::map<std::string, std::string> styles(const char* axis = "SOLID", const char* guides = "DASHED")
{
    return {{"LineStyleAxis", axis},        {"LineStyleGuidelines", guides}, {"LineColorAxis", "0000FF"},
            {"LineColorGuidelines", "00FF00"}, {"TemplateThickness", "0"},     {"TemplateThicknessUnits", "in"}};
}

// The page metrics of a test, restored afterwards.
struct TileScope {
    TileScope(float w, float h) : saved(pageMetrics)
    {
        pageMetrics.tileWidth = w;
        pageMetrics.tileHeight = h;
        pageMetrics.areaWidth = w + 0.2f;
        pageMetrics.areaHeight = h + 0.2f;
    }
    ~TileScope() { pageMetrics = saved; }
    PageMetrics saved;
};

struct FakeFonts {
    FakeFonts() { tubrix_platform::setFakeFontMetrics(true); }
    ~FakeFonts() { tubrix_platform::setFakeFontMetrics(false); }
};

struct RecordingDc {
    explicit RecordingDc(int dpi = 600) : dc(createRecordingDC({20000, 20000, dpi, dpi, false})) {}
    ~RecordingDc() { DeleteDC(dc); }
    const std::vector<DrawRecord>& records() const { return *recordsOf(dc); }
    HDC dc;
};

// A layout around one template on a device of `dpi` units per inch: the
// extents run from -(pi r + margin) to +(pi r + margin) across and from
// top to bottom down, in joint units.
void prepare(PrintLayout& l, float radius, int flags, float dpi, float margin, float top, float bottom, int cols)
{
    l.setup(radius, flags, 0, 0, 1000, 5000, 5000);
    l.scale = dpi;
    l.devScaleX = l.devScaleY = dpi;
    l.createPens(0.01f);
    l.extents.x = -(kPi * radius + margin);
    l.extents.z = kPi * radius + margin;
    l.extents.y = top;
    l.extents.param = bottom;
    l.originX = l.extents.x;
    l.originY = l.extents.y;
    l.pageCols = cols;
    l.pageRows = 1;
}

struct Label {
    std::string text;
    POINT at;
};

// The centred numbers of the circumferential scale above (degrees) or
// below (lengths) device row y; the axial scale's numbers are left aligned.
std::vector<Label> textsBy(const std::vector<DrawRecord>& records, int y, bool above)
{
    std::vector<Label> out;
    for (const DrawRecord& r : records)
        if (r.op == DrawOp::Text && r.textAlign == TA_CENTER && (above ? r.logical[0].y < y : r.logical[0].y > y))
            out.push_back({r.text, r.logical[0]});
    std::sort(out.begin(), out.end(), [](const Label& a, const Label& b) { return a.at.x < b.at.x; });
    return out;
}

std::vector<int> numbersOf(const std::vector<Label>& labels)
{
    std::vector<int> n;
    for (const Label& l : labels)
        n.push_back(std::atoi(l.text.c_str()));
    return n;
}

// Segments drawn in one colour, from the LineTo records.
struct Segment {
    POINT a, b;
};
std::vector<Segment> segmentsIn(const std::vector<DrawRecord>& records, COLORREF colour)
{
    std::vector<Segment> out;
    for (const DrawRecord& r : records)
        if (r.op == DrawOp::LineTo && r.pen.color == colour)
            out.push_back({r.logical[0], r.logical[1]});
    return out;
}

// Upward ticks standing on device row y: the degree ticks.
std::vector<Segment> ticksUpFrom(const std::vector<Segment>& segments, int y)
{
    std::vector<Segment> out;
    for (const Segment& s : segments)
        if (s.a.y == y && s.b.y < y && s.a.x == s.b.x)
            out.push_back(s);
    std::sort(out.begin(), out.end(), [](const Segment& a, const Segment& b) { return a.a.x < b.a.x; });
    return out;
}

// ---- the degree scale ----

struct DegreeCase {
    float radius;
    int type;
    int tickStep;   // degrees between ticks
    const char* mustShow;
};

TEST(PageDegrees, StepAndLabelsFollowTheRadius)
{
    const DegreeCase cases[] = {
        {1, 0, 20, "0"},      // printed, W = 1: labels every 40 degrees
        {12, 0, 1, "0"},      // printed, W = 12: every 2 degrees
        {3, 0, 5, "270"},     // labels every 10 degrees; -90 reads 270
        {1, 2, 30, "300"},    // report overview uses the screen ladder
    };
    for (const DegreeCase& c : cases) {
        SCOPED_TRACE(c.radius);
        FakeFonts fonts;
        TileScope tile(8, 10);
        LayoutOn on(pipePart(c.radius), "in", styles());
        RecordingDc rec;
        prepare(*on.layout, c.radius, LF_WRAPSEAM, 600, 0.05f, -1, 3, 1);
        // A large template is seen through a tile around its middle.
        if (c.type == 0 && c.radius > 4)
            on.layout->extents.x = -4;
        const float scaleY = 0.5f;
        on.layout->drawPage(rec.dc, 0, 0, 0, scaleY, c.type);

        const int lineY = static_cast<int>((scaleY + 1) * 600);
        const std::vector<int> labels = numbersOf(textsBy(rec.records(), lineY, true));
        ASSERT_GE(labels.size(), 3u);
        std::set<std::string> shown;
        for (const Label& l : textsBy(rec.records(), lineY, true))
            shown.insert(l.text);
        EXPECT_TRUE(shown.count(c.mustShow));
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_GE(labels[i], 0);
            EXPECT_LT(labels[i], 360);
            EXPECT_EQ(labels[i] % (2 * c.tickStep), 0) << labels[i];
            if (i > 0) {
                EXPECT_EQ((labels[i] - labels[i - 1] + 360) % 360, 2 * c.tickStep);
            }
        }
        // Ticks stand the step's arc length apart around the pipe.
        const auto ticks = ticksUpFrom(segmentsIn(rec.records(), kAxisColour), lineY);
        ASSERT_GE(ticks.size(), 4u);
        const double spacing = c.tickStep / 360.0 * 2 * kPi * c.radius * 600;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_NEAR(ticks[i].a.x - ticks[i - 1].a.x, spacing, 1.01);
        // Every second tick is the longer one.
        EXPECT_NE(ticks[0].a.y - ticks[0].b.y, ticks[1].a.y - ticks[1].b.y);
    }
}

TEST(PageDegrees, LadderEdges)
{
    struct Row {
        float W;
        bool printed;
        float step;
    } rows[] = {{10.01f, true, 1},  {10, true, 2},    {2, true, 10},    {0.2f, true, 60},  {0.21f, true, 40},
                {25, false, 2},     {24.9f, false, 5}, {2.3f, false, 10}, {0.6f, false, 30}, {0.39f, false, 90}};
    for (const Row& r : rows)
        EXPECT_EQ(page_degreestep(r.W, r.printed), r.step) << r.W << " " << r.printed;
    EXPECT_EQ(page_degreelabel(-90), 270);
    EXPECT_EQ(page_degreelabel(360), 0);
    EXPECT_EQ(page_degreelabel(-360), 0);
    EXPECT_FALSE(std::signbit(page_degreelabel(-0.0f)));
}

// On the screen the scale frame is the visible part of the graphics window.
TEST(PageDegrees, ScreenUsesTheWindowAndTheCoarseLadder)
{
    FakeFonts fonts;
    TileScope tile(8, 10);
    LayoutOn on(pipePart(1), "in", styles());
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    on.test.joint.hwndGraphics = window;
    RecordingDc rec(100);
    prepare(*on.layout, 1, LF_WRAPSEAM, 100, 0.05f, -1, 3, 1);
    on.layout->drawPage(rec.dc, 0, 0, 0, 0.5f, 1);

    const int lineY = 150;
    const std::vector<int> labels = numbersOf(textsBy(rec.records(), lineY, true));
    // The window shows the left 3 inches: -183 to -11 degrees.
    EXPECT_EQ(labels, (std::vector<int>{180, 240, 300}));
    // The scale line spans the window, an inch beyond each side.
    const auto line = segmentsIn(rec.records(), kAxisColour).front();
    EXPECT_NEAR(line.a.x, -100, 1);
    EXPECT_NEAR(line.b.x, 400, 1);
    DestroyWindow(window);
}

// Printed in two columns: "Degrees" closes the right column only, and
// numbers that would run into it are left out there.
TEST(PageDegrees, DegreesWordOnTheLastColumnOnly)
{
    FakeFonts fonts;
    const float extentsX = -(2 * kPi + 0.1f);
    const float tick260 = 260.0f / 360 * 2 * kPi * 2;
    // The right edge of the second column 0.2 in beyond the 260 tick.
    const float tileW = (tick260 + 0.2f - extentsX) / 2;
    TileScope tile(tileW, 10);
    LayoutOn on(pipePart(2), "in", styles());
    prepare(*on.layout, 2, LF_WRAPSEAM, 600, 0.1f, -1, 3, 2);

    std::vector<std::string> degreeLabels[2];
    std::vector<DrawRecord> words[2];
    std::size_t ticks[2] = {0, 0};
    for (int col = 0; col < 2; ++col) {
        RecordingDc rec;
        on.layout->drawPage(rec.dc, col, 0, 0, 0.5f, 0);
        const int lineY = 900;
        for (const Label& l : textsBy(rec.records(), lineY, true))
            degreeLabels[col].push_back(l.text);
        for (const DrawRecord& r : rec.records())
            if (r.op == DrawOp::Text && r.text == "Degrees")
                words[col].push_back(r);
        ticks[col] = ticksUpFrom(segmentsIn(rec.records(), kAxisColour), lineY).size();
    }
    EXPECT_TRUE(words[0].empty());
    ASSERT_EQ(words[1].size(), 1u);
    EXPECT_EQ(words[1][0].textAlign & TA_RIGHT, static_cast<UINT>(TA_RIGHT));
    EXPECT_NEAR(words[1][0].logical[0].x, (tileW - 0.1f) * 600, 1);

    auto has = [](const std::vector<std::string>& v, const char* s) { return std::count(v.begin(), v.end(), s) > 0; };
    EXPECT_TRUE(has(degreeLabels[0], "40"));  // near the edge of a column that is not the last
    EXPECT_TRUE(has(degreeLabels[1], "240"));
    EXPECT_FALSE(has(degreeLabels[1], "260"));
    // The tick at 260 is still drawn: 40 to 260 in 10 degree steps.
    EXPECT_EQ(ticks[1], 23u);
}

// ---- the length scales ----

TEST(PageLengths, MillimetreLabelsPrintedAndOnScreen)
{
    struct Row {
        int type;
        int spacing;
    } rows[] = {{0, 10}, {1, 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        FakeFonts fonts;
        TileScope tile(8, 10);
        const float r = 25.4f;  // one inch
        LayoutOn on(pipePart(r), "mm", styles());
        HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 700, 400, nullptr, nullptr, nullptr, nullptr);
        on.test.joint.hwndGraphics = window;
        RecordingDc rec(100);
        prepare(*on.layout, r, LF_WRAPSEAM, 100, 1.27f, -25.4f, 76.2f, 1);
        on.layout->drawPage(rec.dc, 0, 0, 0, 0.5f, row.type);
        const std::vector<int> across = numbersOf(textsBy(rec.records(), 150, false));
        ASSERT_GE(across.size(), 3u);
        for (std::size_t i = 1; i < across.size(); ++i)
            EXPECT_EQ(across[i] - across[i - 1], row.spacing);
        for (int v : across)
            EXPECT_EQ(v % row.spacing, 0);
        // The axial numbers follow the same rule.
        std::vector<int> down;
        for (const DrawRecord& r : rec.records())
            if (r.op == DrawOp::Text && r.textAlign == 0)
                down.push_back(std::atoi(r.text.c_str()));
        ASSERT_GE(down.size(), 3u);
        for (std::size_t i = 1; i < down.size(); ++i)
            EXPECT_EQ(down[i] - down[i - 1], row.spacing);
        DestroyWindow(window);
    }
}

// On the screen the detail follows the pixels per inch: quarter ticks
// above 40, half ticks above 20, numbers (and every tick) above 6.
TEST(PageLengths, ScreenDetailFollowsTheResolution)
{
    struct Row {
        float pixelsPerInch;
        std::size_t tickLengths;
        bool numbers;
    } rows[] = {{50, 3, true}, {30, 2, true}, {10, 1, true}, {5, 0, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pixelsPerInch);
        FakeFonts fonts;
        TileScope tile(8, 10);
        LayoutOn on(pipePart(1), "in", styles("SOLID", "NONE"));
        RecordingDc rec(static_cast<int>(row.pixelsPerInch));
        prepare(*on.layout, 1, LF_WRAPSEAM, row.pixelsPerInch, 0.05f, -1, 3, 1);
        on.layout->drawPage(rec.dc, 0, 0, 0, 0.5f, 1);
        const int lineY = static_cast<int>(1.5f * row.pixelsPerInch);
        std::set<int> lengths;
        for (const Segment& s : segmentsIn(rec.records(), kAxisColour))
            if (s.a.y == lineY && s.b.y > lineY && s.a.x == s.b.x)
                lengths.insert(s.b.y - s.a.y);
        EXPECT_EQ(lengths.size(), row.tickLengths);
        EXPECT_EQ(textsBy(rec.records(), lineY, false).empty(), !row.numbers);
    }
}

// With the axis style NONE neither scale is drawn and the 0 degree
// guideline stands even when the axial scale would be at 0.
TEST(PageGuidelines, AxisStyleDecidesScalesAndTheZeroLine)
{
    struct Row {
        const char* axis;
        float scaleX;
        std::set<int> guideXs;  // inches * 600 from the page's left
        bool scales;
    };
    const float r = 1;
    const int left = static_cast<int>((kPi * r + 0.05f) * 600);
    auto at = [&](float angle) { return static_cast<int>((r * angle + kPi * r + 0.05f) * 600); };
    const Row rows[] = {
        {"NONE", 0, {at(-kPi), at(-kPi / 2), left, at(kPi / 2), at(kPi)}, false},
        {"SOLID", 0, {at(-kPi), at(-kPi / 2), at(kPi / 2), at(kPi)}, true},
        {"SOLID", 1, {at(-kPi), at(-kPi / 2), left, at(kPi / 2), at(kPi)}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.axis) + " " + std::to_string(row.scaleX));
        TileScope tile(8, 10);
        LayoutOn on(pipePart(r), "in", styles(row.axis));
        RecordingDc rec;
        prepare(*on.layout, r, LF_WRAPSEAM, 600, 0.05f, -1, 3, 1);
        on.layout->drawPage(rec.dc, 0, 0, row.scaleX, 0.5f, 0);

        std::set<int> xs;
        for (const Segment& s : segmentsIn(rec.records(), kGuideColour)) {
            EXPECT_EQ(s.a.x, s.b.x);
            xs.insert(s.a.x);
        }
        // Truncation may move a line by one device unit.
        ASSERT_EQ(xs.size(), row.guideXs.size());
        auto want = row.guideXs.begin();
        for (int x : xs)
            EXPECT_NEAR(x, *want++, 1);
        const bool anyText = std::any_of(rec.records().begin(), rec.records().end(),
                                         [](const DrawRecord& d) { return d.op == DrawOp::Text; });
        EXPECT_EQ(anyText, row.scales);
        EXPECT_EQ(segmentsIn(rec.records(), kAxisColour).empty(), !row.scales);
    }
}

TEST(PageGuidelines, APipeWithALengthGetsNoRimsOnlyItsGuidelines)
{
    // A pipe's ends are no circles on its template: with a length and an
    // axial offset the guidelines still run straight down and nothing
    // crosses the template at either end.
    for (const float offset : {0.0f, 1.5f}) {
        SCOPED_TRACE(offset);
        TileScope tile(8, 10);
        ComponentAnswer pipe = pipePart(1);
        pipe.axialOffset = offset;
        LayoutOn on(pipe, "in", styles("SOLID", "SOLID"));
        RecordingDc rec;
        prepare(*on.layout, 1, LF_WRAPSEAM, 600, 0.05f, -1, 3, 1);
        ShapeParams* shape = on.layout->partParams();
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->getType(), SHAPE_PIPE);
        shape->length = 4;
        on.layout->drawPage(rec.dc, 0, 0, 1, 0.5f, 0);
        const std::vector<Segment> guides = segmentsIn(rec.records(), kGuideColour);
        ASSERT_FALSE(guides.empty());
        for (const Segment& g : guides)
            EXPECT_EQ(g.a.x, g.b.x) << "a segment across the template at y " << g.a.y;
    }
}

TEST(PageGuidelines, DashedGuidelinesLeaveWiderGapsAtNinetyDegrees)
{
    TileScope tile(8, 10);
    LayoutOn on(pipePart(1), "in", styles());
    RecordingDc rec;
    prepare(*on.layout, 1, LF_WRAPSEAM, 600, 0.05f, -1, 3, 1);
    on.layout->drawPage(rec.dc, 0, 0, 1, 0.5f, 0);
    const int seam = static_cast<int>(0.05f * 600), quarter = static_cast<int>((kPi / 2 + 0.05f) * 600);
    std::vector<Segment> atSeam, atQuarter;
    for (const Segment& s : segmentsIn(rec.records(), kGuideColour)) {
        if (std::abs(s.a.x - seam) <= 1)
            atSeam.push_back(s);
        if (std::abs(s.a.x - quarter) <= 1)
            atQuarter.push_back(s);
    }
    ASSERT_GE(atSeam.size(), 3u);
    ASSERT_GE(atQuarter.size(), 3u);
    // Printed: basis 0.5 in, dashed 0.2 in dash and 0.15 in gap.
    EXPECT_NEAR(atSeam[0].b.y - atSeam[0].a.y, 0.2 * 600, 1);
    EXPECT_NEAR(atSeam[1].a.y - atSeam[0].a.y, 0.35 * 600, 1);
    EXPECT_NEAR(atQuarter[1].a.y - atQuarter[0].a.y, 1.5 * 0.35 * 600, 1.5);
    // From an inch above the tile to an inch below it.
    EXPECT_NEAR(atSeam[0].a.y, -600, 1);
    EXPECT_LE(atSeam.back().b.y, 11 * 600 + 1);
    EXPECT_GT(atSeam.back().b.y, 11 * 600 - 0.35 * 600);
}

TEST(PageGuidelines, PlateGetsLengthScalesAndGuidelinesButNoDegrees)
{
    TileScope tile(8, 10);
    LayoutOn on(platePart(1), "in", styles());
    RecordingDc rec;
    prepare(*on.layout, 1, LF_WRAPSEAM | LF_PLATE, 600, 0.05f, -1, 3, 1);
    on.layout->drawPage(rec.dc, 0, 0, 0, 0.5f, 0);
    EXPECT_TRUE(textsBy(rec.records(), 900, true).empty());
    EXPECT_FALSE(textsBy(rec.records(), 900, false).empty());
    EXPECT_TRUE(ticksUpFrom(segmentsIn(rec.records(), kAxisColour), 900).empty());
    EXPECT_FALSE(segmentsIn(rec.records(), kGuideColour).empty());
}

// ---- cone development ----

// Points of constant axial position on a cone develop onto a circle about
// the apex; generatrices onto rays from it.
TEST(PageCone, ScaleCurveAndGuidelinesFollowTheDevelopment)
{
    TileScope tile(8, 10);
    LayoutOn on(conePart(2, 1, 4), "in", styles("SOLID", "SOLID"));
    RecordingDc rec;
    PrintLayout& l = *on.layout;
    l.setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    l.scale = l.devScaleX = l.devScaleY = 600;
    l.createPens(0.01f);
    const ShapeParams* S = l.partParams();
    ASSERT_NE(S->radius1, S->radius2);
    l.extents = CutPoint{};
    l.extents.x = -5;
    l.extents.y = -1;
    l.extents.z = 5;
    l.extents.param = 5;
    l.pageCols = l.pageRows = 1;
    const float scaleY = 1.5f;
    l.drawPage(rec.dc, 0, 0, 0, scaleY, 0);

    // Apex in page inches: arc 0, axial where the slant distance is 0.
    const double apexX = 5, apexY = S->eval(12, 0) + 1;
    auto distance = [&](POINT p) { return std::hypot(p.x / 600.0 - apexX, p.y / 600.0 - apexY); };
    const auto axis = segmentsIn(rec.records(), kAxisColour);
    ASSERT_GE(axis.size(), 360u);
    const double radius = std::fabs(scaleY + 1 - apexY);
    double length = 0;
    for (std::size_t i = 0; i < 360; ++i) {
        EXPECT_NEAR(distance(axis[i].b), radius, 2.0 / 600);
        length += std::hypot(axis[i].b.x - axis[i].a.x, axis[i].b.y - axis[i].a.y) / 600.0;
    }
    // Its length is the circumference there: the development's radius
    // times the sine of the cone's half angle is the radius on the part.
    const double around = 2 * kPi * radius * std::fabs(std::sin(S->halfAngle));
    EXPECT_NEAR(length, around, 0.01 * around);

    const auto guides = segmentsIn(rec.records(), kGuideColour);
    ASSERT_FALSE(guides.empty());
    std::size_t alongRays = 0;
    for (const Segment& s : guides) {
        const double ax = s.a.x / 600.0 - apexX, ay = s.a.y / 600.0 - apexY;
        const double bx = s.b.x / 600.0 - apexX, by = s.b.y / 600.0 - apexY;
        const double len = std::hypot(bx - ax, by - ay);
        // Rim sections are chords of circles; guideline dashes point at the apex.
        if (std::fabs(distance(s.a) - distance(s.b)) > 0.5 * len)
            alongRays += std::fabs(ax * by - ay * bx) / std::hypot(ax, ay) < 3.0 / 600;
    }
    EXPECT_GE(alongRays, 4u * 5u);
}

// The axial scale of a cone runs along the generatrix at the arc position
// scaleX: its whole-unit ticks lie on a ray from the apex, one slant unit
// per axial unit apart, an inch beyond each rim unless the apex is nearer.
TEST(PageCone, AxialScaleAlongTheGeneratrix)
{
    struct Row {
        float r2, length;
        std::vector<int> numbers;
    } rows[] = {{1, 4, {-1, 0, 1, 2, 3, 4, 5}}, {0.5f, 1, {-1, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        TileScope tile(8, 10);
        LayoutOn on(conePart(2, row.r2, row.length), "in", styles("SOLID", "NONE"));
        RecordingDc rec;
        PrintLayout& l = *on.layout;
        prepare(l, 2, LF_WRAPSEAM, 600, 0.05f, -1, 5, 1);
        l.extents.x = -5;
        const ShapeParams* S = l.partParams();
        l.drawPage(rec.dc, 0, 0, 1, 0.5f, 0);

        std::vector<POINT> bases;
        std::vector<int> numbers;
        for (const DrawRecord& r : rec.records()) {
            if (r.op == DrawOp::LineTo && r.pen.color == kAxisColour && r.logical[0].y == r.logical[1].y &&
                r.logical[1].x - r.logical[0].x == 120)
                bases.push_back(r.logical[0]);
            if (r.op == DrawOp::Text && r.textAlign == 0)
                numbers.push_back(std::atoi(r.text.c_str()));
        }
        EXPECT_EQ(numbers, row.numbers);
        ASSERT_EQ(bases.size(), row.numbers.size());
        const double apexX = 5, apexY = S->eval(12, 0) + 1;
        const double perUnit = 1 / std::cos(S->halfAngle);
        for (std::size_t i = 0; i < bases.size(); ++i) {
            const double x = bases[i].x / 600.0 - apexX, y = bases[i].y / 600.0 - apexY;
            if (i > 0) {
                const double step = std::hypot(bases[i].x - bases[i - 1].x, bases[i].y - bases[i - 1].y) / 600.0;
                EXPECT_NEAR(step, perUnit, 2.0 / 600);
                // All on one ray from the apex.
                const double ax = bases[0].x / 600.0 - apexX, ay = bases[0].y / 600.0 - apexY;
                EXPECT_NEAR((ax * y - ay * x) / std::hypot(ax, ay), 0, 2.0 / 600);
            }
        }
    }
}

// In DXF a cone whose axial origin lies off the part measures from its
// larger rim; otherwise the circumferential scale stays where it was asked.
TEST(PageCone, DxfScaleOnTheRimWhenTheOriginIsOffThePart)
{
    struct Row {
        float axialOffset;
        bool onRim;
    } rows[] = {{-1, true}, {5, true}, {1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.axialOffset);
        TileScope tile(8, 10);
        LayoutOn on(ComponentAnswer{3, 2, 1, 4, 0, row.axialOffset, {7, 7}}, "in", styles("SOLID", "NONE"));
        PrintLayout& l = *on.layout;
        prepare(l, 2, LF_WRAPSEAM, 600, 0.05f, -1, 5, 1);
        const ShapeParams* S = l.partParams();
        CapturedDxf dxf(&l);
        l.dxfOut = &dxf.out;
        const float scaleY = 0.5f;
        l.drawPage(nullptr, 0, 0, 1, scaleY, 1);
        const auto lines = dxf.drawnSince();
        ASSERT_FALSE(lines.empty());
        ASSERT_EQ(lines[0].size(), 361u);
        // The point at angle 0, back in axial terms (the output negates).
        const double axial = -lines[0][180].second;
        EXPECT_NEAR(lines[0][180].first, 0, 1e-4);
        EXPECT_NEAR(axial, row.onRim ? S->eval(15, 0) : scaleY, 1e-3);
    }
}

// ---- state handed back ----

TEST(PageState, FontAndPenRestoredAndNothingLeaks)
{
    const char* axes[] = {"SOLID", "NONE"};
    for (int type = 0; type < 3; ++type)
        for (const char* axis : axes) {
            SCOPED_TRACE(std::to_string(type) + axis);
            TileScope tile(8, 10);
            LayoutOn on(conePart(2, 1, 4), "in", styles(axis, "DOTTED"));
            RecordingDc rec;
            prepare(*on.layout, 2, LF_WRAPSEAM, 600, 0.05f, -1, 5, 1);
            HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
            LOGFONTA lf{};
            lf.lfHeight = 40;
            HFONT font = CreateFontIndirectA(&lf);
            SelectObject(rec.dc, pen);
            SelectObject(rec.dc, font);
            const auto pens = tubrix_platform::liveObjectsOfType(OBJ_PEN);
            const auto fonts = tubrix_platform::liveObjectsOfType(OBJ_FONT);
            on.layout->drawPage(rec.dc, 0, 0, 0, 0.5f, type);
            EXPECT_EQ(GetCurrentObject(rec.dc, OBJ_PEN), pen);
            EXPECT_EQ(GetCurrentObject(rec.dc, OBJ_FONT), font);
            EXPECT_EQ(tubrix_platform::liveObjectsOfType(OBJ_PEN), pens);
            EXPECT_EQ(tubrix_platform::liveObjectsOfType(OBJ_FONT), fonts);
            EXPECT_FALSE(rec.records().empty());
            SelectObject(rec.dc, GetStockObject(BLACK_PEN));
            SelectObject(rec.dc, GetStockObject(SYSTEM_FONT));
            DeleteObject(pen);
            DeleteObject(font);
        }
}

TEST(PageState, ModuleDrawsItsOwnPage)
{
    TileScope tile(8, 10);
    LayoutOn on(pipePart(1), "in", styles());
    on.test.printFlags = PL_MODULEPAGE;
    RecordingDc rec;
    prepare(*on.layout, 1, LF_WRAPSEAM, 600, 0.05f, -1, 3, 1);
    on.layout->drawPage(rec.dc, 0, 0, 0, 0.5f, 0);
    EXPECT_TRUE(rec.records().empty());
    EXPECT_EQ(on.test.drawPageCalls, 1);
    EXPECT_EQ(on.test.drawPageDc, reinterpret_cast<WPARAM>(rec.dc));
    EXPECT_EQ(on.test.drawPageLayout, reinterpret_cast<LPARAM>(on.layout.get()));
}

// ---- DXF ----

TEST(PageDxf, ScalesOnTheAxisLayerAndSolidGuidelines)
{
    TileScope tile(8, 10);
    LayoutOn on(pipePart(1), "in", styles());
    PrintLayout& l = *on.layout;
    prepare(l, 1, LF_WRAPSEAM, 600, 0.05f, -1, 3, 1);
    CapturedDxf dxf(&l);
    l.dxfOut = &dxf.out;
    l.drawPage(nullptr, 0, 0, 1, 0.5f, 1);
    dxf.out.flush();

    std::size_t guides = 0, axisTexts = 0;
    for (const CapturedEntity& e : dxf.entities()) {
        if (e.kind == DXF_TEXT) {
            EXPECT_EQ(e.layer, "Axis");
            ++axisTexts;
            continue;
        }
        if (e.points.size() < 2)
            continue;
        EXPECT_TRUE(e.layer == "Axis" || e.layer == "Guidelines") << e.layer;
        if (e.layer != "Guidelines")
            continue;
        ++guides;
        // One solid line from an inch above to an inch below the extents.
        ASSERT_EQ(e.points.size(), 2u);
        EXPECT_DOUBLE_EQ(e.points[0].first, e.points[1].first);
        EXPECT_NEAR(e.points[0].second, 2, 1e-4);   // axial -2, negated
        EXPECT_NEAR(e.points[1].second, -4, 1e-4);  // axial 4
    }
    EXPECT_EQ(guides, 5u);
    EXPECT_GT(axisTexts, 5u);
    EXPECT_EQ(dxf.out.layerIndex, LK_AXIS);
}

// ---- a printed page ----

// Printed through the PDF printer at 600 dpi, the whole-inch ticks of the
// circumferential scale stand one inch apart on the page.
TEST(PagePrinted, InchTicksAnInchApartOnAPdfPage)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tubrix_page_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "page.pdf").string();
    {
        tubrix_platform::testing::PrinterScope printers({tubrix_platform::testing::pdfPrinter("PDF", file)});
        tubrix_platform::setPrintCapture(true);
        HDC dc = CreateDCA("WINSPOOL", "PDF", file.c_str(), nullptr);
        ASSERT_NE(dc, nullptr);
        const float dpi = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSX));
        ASSERT_EQ(dpi, 600);
        TileScope tile(7.5f, 10);
        LayoutOn on(pipePart(1), "in", styles());
        prepare(*on.layout, 1, LF_WRAPSEAM, dpi, 0.05f, -1, 3, 1);
        DOCINFOA info{};
        info.cbSize = sizeof info;
        info.lpszDocName = "page";
        ASSERT_GT(StartDocA(dc, &info), 0);
        ASSERT_GT(StartPage(dc), 0);
        on.layout->drawPage(dc, 0, 0, 0, 0.5f, 0);
        EndPage(dc);
        EndDoc(dc);
        DeleteDC(dc);
        tubrix_platform::setPrintCapture(false);

        ASSERT_EQ(printers.documentCount(), 1u);
        const auto& pages = printers.document(0).pages;
        ASSERT_EQ(pages.size(), 1u);
        const int lineY = static_cast<int>(1.5f * dpi);
        std::vector<Segment> down;
        for (const DrawRecord& r : pages[0].records)
            if (r.op == DrawOp::LineTo && r.pen.color == kAxisColour && r.device[0].y == lineY &&
                r.device[1].y > lineY && r.device[0].x == r.device[1].x)
                down.push_back({r.device[0], r.device[1]});
        ASSERT_FALSE(down.empty());
        int longest = 0;
        for (const Segment& s : down)
            longest = std::max<int>(longest, s.b.y - s.a.y);
        std::vector<int> inchXs;
        for (const Segment& s : down)
            if (s.b.y - s.a.y == longest)
                inchXs.push_back(s.a.x);
        std::sort(inchXs.begin(), inchXs.end());
        ASSERT_GE(inchXs.size(), 7u);
        for (std::size_t i = 1; i < inchXs.size(); ++i)
            EXPECT_NEAR(inchXs[i] - inchXs[i - 1], 600, 1);
    }
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove_all(folder);
}

}  // namespace

// ---- no value makes the page drawing run on ----

// Every loop of the page drawing is bounded by the marks that can fall on
// what it draws: a radius far too small to show its degrees, a frame far
// from zero where a float counter would stop advancing, or both.
TEST(PageBounds, NoRadiusOrPositionMakesThePageDrawingRunOn)
{
    struct Row {
        const char* what;
        float radius;
        const char* units;
        float top;  // the axial extents run from here 4 units on
        int type;   // 0 printed, 1 screen, 2 report; 3 DXF
    };
    std::vector<Row> rows;
    for (int type : {0, 1, 2, 3}) {
        for (float tiny : {1e-30f, 1e-8f, 1e-6f})
            rows.push_back({"tiny radius", tiny, "in", -1, type});
        rows.push_back({"far down the axis", 1, "in", 1e8f, type});
        rows.push_back({"far down the axis in mm", 25.4f, "mm", 1e9f, type});
        rows.push_back({"far round a huge pipe", 1e8f, "in", -1, type});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + " " + std::to_string(row.radius) + " type " + std::to_string(row.type));
        FakeFonts fonts;
        TileScope tile(8, 10);
        LayoutOn on(pipePart(row.radius), row.units, styles("SOLID", "DOTTED"));
        PrintLayout& l = *on.layout;
        prepare(l, row.radius, LF_WRAPSEAM, 100, 0.05f, row.top, row.top + 4, 1);
        RecordingDc rec(100);
        CapturedDxf dxf(&l);
        const tubrix_test::CpuStopwatch cpu;
        if (row.type == 3) {
            l.dxfOut = &dxf.out;
            l.drawPage(nullptr, 0, 0, 0, 0.5f, 1);
            dxf.out.flush();
        } else {
            l.drawPage(rec.dc, 0, 0, 0, 0.5f, row.type);
        }
        // A walk that never ends (or one step per float) runs far past it.
        EXPECT_LT(cpu.seconds(), tubrix_test::HANG_CPU_SECONDS);
        const std::size_t drawn = row.type == 3 ? dxf.entities().size() : rec.records().size();
        EXPECT_LT(drawn, 20000u);
        if (row.type != 3 && std::string(row.what) == "tiny radius") {
            // Degrees closer than a device pixel are left out; the scale
            // line and the guidelines stay.
            EXPECT_TRUE(ticksUpFrom(segmentsIn(rec.records(), kAxisColour), 150).empty());
            EXPECT_FALSE(segmentsIn(rec.records(), kAxisColour).empty());
            EXPECT_FALSE(segmentsIn(rec.records(), kGuideColour).empty());
        }
    }
}
