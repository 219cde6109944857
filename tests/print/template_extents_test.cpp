// What preparePaths measures: the lines, one turn at most, the whole
// circumference on request, the reference points and the margins.
#include "template_fixture.h"

#include "app/host/module_messages.h"
#include "geometry/geom_constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Box {
    double minArc, minAxial, maxArc, maxAxial;
};

void expectExtents(const PrintLayout& l, Box b, const char* name)
{
    EXPECT_NEAR(l.extents.x, b.minArc, 1e-4) << name;
    EXPECT_NEAR(l.extents.y, b.minAxial, 1e-4) << name;
    EXPECT_NEAR(l.extents.z, b.maxArc, 1e-4) << name;
    EXPECT_NEAR(l.extents.param, b.maxAxial, 1e-4) << name;
}

float at3(float) { return 3; }

}  // namespace

TEST(TemplateExtents, LinesTurnsAndMargins)
{
    const double pi = GEOM_PI;
    struct Case {
        const char* name;
        const char* units;
        float radius;          // of the pipe
        float layoutRadius;    // given to setup
        const char* thickness; // inches
        int flags;
        float a0, a1;          // the line's angles; axial position 3 (x 25.4 in mm)
        Box expected;
    } cases[] = {
        {"narrow", "in", 2, 2, "0", LF_WRAPSEAM, -1, 1, {-2.05, 2.85, 2.05, 3.15}},
        {"narrow, wrapped material", "in", 2, 2, "0.02", LF_WRAPSEAM, -1, 1,
         {-2.01 - 0.05, 2.85, 2.01 + 0.05, 3.15}},
        {"full circumference", "in", 2, 2, "0.02", LF_WRAPSEAM | LF_FULLDIAM, -1, 1,
         {-pi * 2 * 1.005 - 0.05, 2.85, pi * 2 * 1.005 + 0.05, 3.15}},
        {"more than a turn is clamped", "in", 2, 1.5f, "0", LF_WRAPSEAM, -pi, pi,
         {-pi * 1.5 - 0.01 - 0.05, 2.85, pi * 1.5 + 0.05, 3.15}},
        {"unwrapped is not clamped", "in", 2, 1.5f, "0", 0, -pi, pi, {-pi * 2 - 0.05, 2.85, pi * 2 + 0.05, 3.15}},
        {"millimetres", "mm", 50.8f, 50.8f, "0", LF_WRAPSEAM, -1, 1,
         {-50.8 - 0.05, 76.2 - 2.54 - 0.05, 50.8 + 0.05, 76.2 + 2.54 + 0.05}},
    };
    for (const Case& c : cases) {
        TemplateOn t(pipePart(c.radius), {{"TemplateThickness", c.thickness}, {"TemplateThicknessUnits", "in"}},
                     c.units);
        const float axial = std::strcmp(c.units, "mm") == 0 ? 76.2f : 3.0f;
        t.addLine(0, PM_ENDCUT, 1, 0, 0, c.a0, c.a1, 40, [axial](float) { return axial; });
        t.setup(c.flags, 0, c.layoutRadius);
        ASSERT_EQ(t.layout->preparePaths(1), 0) << c.name;
        expectExtents(*t.layout, c.expected, c.name);
    }
}

TEST(TemplateExtents, ReferencePointsOfReferenceViewsCount)
{
    for (int viewFlags : {VIEW_PRIMARY, 0}) {
        TemplateOn t(pipePart(2), {});
        t.setQuadrant(1, 7, -GEOM_PI);    // counts
        t.setQuadrant(3, -2, 0.2f);       // counts
        t.setQuadrant(2, 20, -GEOM_HALF_PI);  // never measured
        t.addLine(0, PM_ENDCUT, 1, 0, viewFlags, -1, 1, 40, at3);
        t.setup(LF_WRAPSEAM);
        ASSERT_EQ(t.layout->preparePaths(1), 0);
        if (viewFlags) {
            // Quadrant 1 at -180 degrees widens the arc to the seam.
            expectExtents(*t.layout, {-GEOM_PI * 2 - 0.05, -2.15, 2.05, 7.15}, "reference view");
        } else {
            expectExtents(*t.layout, {-2.05, 2.85, 2.05, 3.15}, "plain view");
        }
    }
}

TEST(TemplateExtents, NothingToDrawOrTheModulePrintsItself)
{
    TemplateOn empty(pipePart(2), {});
    empty.setup(LF_WRAPSEAM);
    EXPECT_EQ(empty.layout->preparePaths(0), 1);

    TemplateOn pointless(pipePart(2), {});
    pointless.store().addView(0, 0, &pointless.store(), 0, 0, 0, 0, "in", 0, 0, 0, 0, 0, 0);
    pointless.setup(LF_WRAPSEAM);
    EXPECT_EQ(pointless.layout->preparePaths(0), 1);

    TemplateOn self(pipePart(2), {});
    self.addLine(0, PM_ENDCUT, 1, 0, 0, -1, 1, 40, at3);
    self.test.printFlags = PL_MODULEPRINT;
    self.setup(LF_WRAPSEAM);
    self.layout->extents = CutPoint{};
    EXPECT_EQ(self.layout->preparePaths(0), 0);
    ASSERT_EQ(self.test.printCalls.size(), 1u);
    EXPECT_EQ(self.test.printCalls[0].message, WM_USER_PRINTSELF);
    EXPECT_EQ(self.test.printCalls[0].wParam, 0u);
    EXPECT_EQ(self.test.printCalls[0].lParam, reinterpret_cast<LPARAM>(self.layout.get()));
    EXPECT_EQ(self.layout->extents.z, 0);  // not measured
}

// With the whole development asked for, a cone's extents reach the rims at
// the seam, and past a quarter turn of sector the slant to the wide rim.
// The development of a rim of radius r has the slant radius r / sin(half
// angle), and a rim point at angle phi lies at arc (r / sin) sin(phi sin).
TEST(TemplateExtents, WholeDevelopmentOfACone)
{
    struct Case {
        float r1, r2, length;
    } cases[] = {{1, 2, 4}, {1, 4, 1}};
    for (const Case& c : cases) {
        TemplateOn t(conePart(c.r1, c.r2, c.length), {});
        t.addLine(0, PM_ENDCUT, 0, 0, 0, -0.05f, 0.05f, 4, [](float) { return 0.5f; });
        t.setup(LF_WRAPSEAM | LF_FULLDIAM, 0, c.r1);
        ASSERT_EQ(t.layout->partKind, SHAPE_CONE);
        ASSERT_EQ(t.layout->preparePaths(1), 0);
        const double apex = c.length / (1 - static_cast<double>(c.r1) / c.r2);
        const double sine = std::sin(std::atan(c.r2 / apex));
        double widest = 0;
        for (double r : {c.r1, c.r2})
            widest = std::max(widest, r / sine * std::sin(3.1405928 * sine));
        if (M_PI * sine > M_PI / 2)
            widest = std::max(widest, c.r2 / sine);
        EXPECT_NEAR(t.layout->extents.x, -widest - 0.05, 2e-3) << c.r2;
        EXPECT_NEAR(t.layout->extents.z, widest + 0.05, 2e-3) << c.r2;
        EXPECT_LT(t.layout->extents.y, 0.5 - 0.15);
        EXPECT_GT(t.layout->extents.param, 0.5 + 0.15);
    }
}

// The ordinate picture counts unless the caller skips it: from the
// reference ring at axial 0 ("zero") to the tick ring one inch beyond the
// line, across the whole turn; only the final margin is added to it.
TEST(TemplateExtents, OrdinatePictureCountsUnlessSkipped)
{
    for (int skip : {0, 1}) {
        TemplateOn t(pipePart(2), {{"MeasureFrom", "zero"}, {"MeasureUnits", "in"}, {"MeasureValue", "1"},
                                   {"LineStyleMeasure", "SOLID"}, {"TemplateThickness", "0.02"},
                                   {"TemplateThicknessUnits", "in"}});
        t.addLine(0, PM_ENDCUT, 0, 0, 0, -GEOM_PI, GEOM_PI, 72, [](float) { return 3.0f; });
        t.setup(LF_WRAPSEAM);
        ASSERT_EQ(t.layout->preparePaths(skip), 0);
        const double edge = GEOM_PI * 2 * 1.005 + 0.05;
        if (skip) {
            expectExtents(*t.layout, {-edge, 2.85, edge, 3.15}, "skipped");
        } else {
            expectExtents(*t.layout, {-edge, -0.05, edge, 4.05}, "measured");
        }
    }
}
