// The lines of the template per view: pen, style, screen dash scaling, DXF
// layers, the module's own drawing, and the objects a drawing leaves behind.
#include "template_fixture.h"

#include "app/host/module_messages.h"
#include "geometry/geom_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using tubrix_platform::liveObjectsOfType;

float at3(float) { return 3; }

// An end cut all around at axial 3 with arrows at the four quadrant points.
void markedEndCut(TemplateOn& t, int viewFlags, int pen = 0)
{
    t.setQuadrant(0, 3, 0);
    const float angles[] = {0, -GEOM_PI, -GEOM_HALF_PI, 0, GEOM_HALF_PI};
    for (int i = 1; i <= 4; ++i)
        t.setQuadrant(i, 3, angles[i]);
    t.addLine(0, PM_ENDCUT, 0, pen, viewFlags, -GEOM_PI, GEOM_PI, 72, at3);
}

double totalLength(const std::vector<DrawnLine>& lines)
{
    double sum = 0;
    for (const DrawnLine& l : lines)
        sum += l.length();
    return sum;
}

}  // namespace

TEST(TemplateLines, EachViewInItsPenUnlessHiddenArrowsStay)
{
    struct Case {
        const char* name;
        int viewFlags;
        const char* style;
        bool lineDrawn;
    } cases[] = {
        {"drawn", VIEW_PRIMARY, "SOLID", true},
        {"never drawn flag", VIEW_PRIMARY | VIEW_NOT_DRAWN, "SOLID", false},
        {"style none", VIEW_PRIMARY, "NONE", false},
    };
    for (const Case& c : cases) {
        TemplateOn t(pipePart(2), {{"LineStyleExternal", c.style}, {"TemplateThickness", "0.02"},
                                   {"TemplateThicknessUnits", "in"}});
        markedEndCut(t, c.viewFlags | VIEW_NO_MEAN_LENGTH);
        t.setup(LF_WRAPSEAM);
        ASSERT_EQ(t.layout->preparePaths(1), 0) << c.name;
        // Drawn or not, the line is measured.
        EXPECT_NEAR(t.layout->extents.z, GEOM_PI * 2 * 1.005 + 0.05, 1e-4) << c.name;
        t.drawOnDc();
        const auto line = t.drawnIn(TemplateOn::kExternal);
        if (c.lineDrawn) {
            // Full scale: the template's width is the circumference on the
            // template material.
            EXPECT_NEAR(totalLength(line), 4 * M_PI * 1.005, 0.01) << c.name;
            EXPECT_EQ(line[0].pen.width, 10) << c.name;
        } else {
            EXPECT_TRUE(line.empty()) << c.name;
        }
        // The arrows follow the guidelines style: four of them, each with its
        // letter; the one at -180 degrees lies across the seam, in two pieces.
        EXPECT_EQ(t.drawnIn(TemplateOn::kGuidelines).size(), 5u) << c.name;
        EXPECT_EQ(t.texts(), std::vector<std::string>(4, "1")) << c.name;
    }

    // The second line kind in its own pen; guidelines NONE drops every mark.
    TemplateOn t(pipePart(2), {{"LineStyleGuidelines", "NONE"}});
    markedEndCut(t, VIEW_PRIMARY, 1);
    t.setup(LF_WRAPSEAM);
    t.drawOnDc();
    EXPECT_NEAR(totalLength(t.drawnIn(TemplateOn::kInternal)), 4 * M_PI, 0.01);
    EXPECT_TRUE(t.drawnIn(TemplateOn::kGuidelines).empty());
    EXPECT_TRUE(t.texts().empty());
}

// On the screen the dash pattern grows with the line: a 60-inch line gets
// dashes twice as long as printed, a 15-inch line half as long.
TEST(TemplateLines, ScreenDashesScaleWithTheLineLength)
{
    struct Case {
        float radius;  // the line spans 6 radians: 60 in on radius 10, 15 in on 2.5
        int onScreen;
        double factor;
    } cases[] = {{10, 1, 2}, {2.5f, 1, 0.5}, {10, 0, 1}, {2.5f, 0, 1}};
    for (const Case& c : cases) {
        TemplateOn t(pipePart(c.radius), {{"LineStyleExternal", "DASHED"}});
        t.addLine(0, PM_ENDCUT, 0, 0, VIEW_NO_MEAN_LENGTH, -3, 3, 120, at3);
        t.setup(LF_WRAPSEAM, c.onScreen);
        t.drawOnDc();
        const auto dashes = t.drawnIn(TemplateOn::kExternal);
        ASSERT_GT(dashes.size(), 3u) << c.radius << " " << c.onScreen;
        EXPECT_NEAR(dashes[0].length(), 0.3 * c.factor, 0.003) << c.radius << " " << c.onScreen;
        EXPECT_NEAR(dashes[1].points[0].first - dashes[0].points[0].first, 0.5 * c.factor, 0.003)
            << c.radius << " " << c.onScreen;
    }
    // A line of no length scales the pattern to nothing and draws nothing.
    TemplateOn t(pipePart(2), {{"LineStyleExternal", "DASHED"}});
    t.addLine(0, PM_ENDCUT, 0, 0, VIEW_NO_MEAN_LENGTH, 1, 1, 3, at3);
    t.setup(LF_WRAPSEAM, 1);
    t.drawOnDc();
    EXPECT_TRUE(t.drawnIn(TemplateOn::kExternal).empty());
}

TEST(TemplateLines, DxfLinesAreSolidOnTheLayerOfTheirKind)
{
    TemplateOn t(pipePart(2), {{"LineStyleExternal", "DASHED"}, {"LineStyleInternal", "DOTTED"}});
    t.addLine(0, PM_ENDCUT, 0, 0, 0, -1, 1, 20, at3);
    t.addLine(1, PM_ENDCUT, 0, 1, 0, -1, 1, 20, [](float) { return 4.0f; });
    t.setup(LF_WRAPSEAM);
    CapturedDxf dxf(t.layout.get());
    t.layout->dxfOut = &dxf.out;
    t.layout->drawTemplate(nullptr);
    dxf.out.flush();
    std::vector<std::pair<std::string, size_t>> polylines;
    for (const CapturedEntity& e : dxf.entities())
        if (e.kind == DXF_POLYLINE)
            polylines.push_back({e.layer, e.points.size()});
    const std::vector<std::pair<std::string, size_t>> expected{{"External", 21}, {"Internal", 21}};
    EXPECT_EQ(polylines, expected);
    // Without a device context or a DXF drawing there is nothing to draw on.
    t.layout->dxfOut = nullptr;
    t.layout->drawTemplate(nullptr);
}

TEST(TemplateLines, TheModuleMayDrawExtrasOrTheWholeTemplate)
{
    struct Case {
        int flags;
        std::vector<UINT> messages;
        bool lineDrawn;
    } cases[] = {
        {PL_MODULEEXTRAS, {WM_USER_DRAWPRINTEXTRAS}, true},
        {PL_MODULETEMPLATE, {WM_USER_DRAWPRINTTEMPLATE}, false},
        {PL_MODULEEXTRAS | PL_MODULETEMPLATE, {WM_USER_DRAWPRINTEXTRAS, WM_USER_DRAWPRINTTEMPLATE}, false},
    };
    for (const Case& c : cases) {
        TemplateOn t(pipePart(2), {});
        t.addLine(0, PM_ENDCUT, 0, 0, VIEW_NO_MEAN_LENGTH, -1, 1, 20, at3);
        t.setup(LF_WRAPSEAM);
        t.test.printFlags = c.flags;
        const auto& records = t.drawOnDc();
        std::vector<UINT> seen;
        for (const auto& call : t.test.printCalls) {
            seen.push_back(call.message);
            EXPECT_EQ(call.wParam, reinterpret_cast<WPARAM>(t.dc));
            EXPECT_EQ(call.lParam, reinterpret_cast<LPARAM>(t.layout.get()));
        }
        EXPECT_EQ(seen, c.messages) << c.flags;
        EXPECT_EQ(!t.drawnIn(TemplateOn::kExternal).empty(), c.lineDrawn) << c.flags;
        if (!c.lineDrawn) {
            EXPECT_TRUE(records.empty()) << c.flags;
        }
    }
}

// Every font and pen the drawing makes is gone afterwards, and the context
// has its own font and pen back.
TEST(TemplateLines, FontsAndPensAreGivenBack)
{
    TemplateOn t(pipePart(2), {});
    markedEndCut(t, VIEW_PRIMARY);
    t.addLine(1, PM_ENDCUT, 1, 1, VIEW_PRIMARY, -GEOM_PI, GEOM_PI, 72, [](float) { return 6.0f; });
    t.setup(LF_WRAPSEAM);
    t.dc = tubrix_platform::createRecordingDC({4000, 4000, 600, 600, false});
    HGDIOBJ font = GetCurrentObject(t.dc, OBJ_FONT);
    HGDIOBJ pen = GetCurrentObject(t.dc, OBJ_PEN);
    const size_t fonts = liveObjectsOfType(OBJ_FONT);
    const size_t pens = liveObjectsOfType(OBJ_PEN);
    t.drawOnDc();
    EXPECT_EQ(liveObjectsOfType(OBJ_FONT), fonts);
    EXPECT_EQ(liveObjectsOfType(OBJ_PEN), pens);
    EXPECT_EQ(GetCurrentObject(t.dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(t.dc, OBJ_PEN), pen);
    // Letters are written in a font half the arrow size high: U = 4 pi / 22.
    int letters = 0;
    for (const auto& r : *tubrix_platform::recordsOf(t.dc)) {
        if (r.op == tubrix_platform::DrawOp::Text) {
            ++letters;
            EXPECT_EQ(r.font.request.lfHeight, static_cast<LONG>(4 * M_PI / 22 / 2 * 1000));
            EXPECT_EQ(r.textColor, TemplateOn::kGuidelines);
        }
    }
    EXPECT_EQ(letters, 8);
}
