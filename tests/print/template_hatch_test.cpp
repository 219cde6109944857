// Hatch marks: on the waste side of each cut line only, computed once into
// the part's cache and recomputed after the joint drops its paths.
#include "even_odd.h"
#include "template_fixture.h"

#include "app/joint/joint_path_state.h"
#include "geometry/geom_constants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

float at3(float) { return 3; }

// The marks of the part's cache as (arc, axial), without the placeholder.
std::vector<std::pair<float, float>> marks(TemplateOn& t)
{
    std::vector<std::pair<float, float>> out;
    const CutPath* cache = t.store().extraPath(0);
    for (int i = 1; i < cache->count(); ++i)
        out.push_back({cache->points[static_cast<size_t>(i)]->x, cache->points[static_cast<size_t>(i)]->y});
    return out;
}


}  // namespace

// A straight cut all around a pipe of radius 2 at axial 3. A cut of the first
// end (not reversed) throws away what lies towards end 1 (lower axial), one of
// the second end what lies beyond it.
TEST(TemplateHatch, StraightEndCutIsMarkedOnItsWasteSide)
{
    for (int reversed : {0, 1}) {
        TemplateOn t(pipePart(2), {});
        t.addLine(0, PM_ENDCUT, reversed, 0, 0, -GEOM_PI, GEOM_PI, 72, at3);
        t.setup(LF_WRAPSEAM);
        ASSERT_EQ(t.store().templatePath(PS_PRINT, 0, 0, 0)->direction(), reversed ? 2 : 1);
        t.drawOnDc();

        const double circumference = 4 * M_PI;
        const double a = circumference * 0.006;  // one line: its length x 0.006
        const double waste = reversed ? 1 : -1;
        const auto m = marks(t);
        ASSERT_EQ(m.size(), static_cast<size_t>(circumference / (4 * a))) << reversed;
        for (size_t i = 0; i < m.size(); ++i) {
            EXPECT_NEAR(m[i].second, 3 + waste * 1.6 * a, 1e-4) << reversed << " " << i;
            if (i > 0) {
                EXPECT_NEAR(m[i].first - m[i - 1].first, 4 * a, 1e-3) << reversed << " " << i;
            }
        }

        // Two strokes per mark in the guidelines colour, all on the waste side.
        const auto strokes = t.drawnIn(TemplateOn::kGuidelines);
        ASSERT_EQ(strokes.size(), 2 * m.size());
        for (const DrawnLine& s : strokes) {
            EXPECT_EQ(s.pen.width, static_cast<int>(a * 0.125 * 1000));
            for (const auto& p : s.points)
                EXPECT_GT(waste * (p.second - 3), 0.5 * a) << reversed;
        }
    }
}

// The marks of a hole go inside it; no mark of either line lies on material.
TEST(TemplateHatch, HoleMarksGoIntoTheHole)
{
    const std::vector<std::pair<float, float>> square{{3.5f, -1}, {3.5f, 1}, {5, 1}, {5, -1}, {3.5f, -1}};
    TemplateOn t(pipePart(2), {});
    t.addLine(0, PM_ENDCUT, 0, 0, 0, -GEOM_PI, GEOM_PI, 72, at3);
    t.addPoints(1, PM_HOLECUT, 1, 0, 0, square);
    t.setup(LF_WRAPSEAM);
    t.drawOnDc();
    int inHole = 0, beyondEnd = 0;
    for (auto [arc, axial] : marks(t)) {
        const bool hole = insidePolygon(square, axial, arc);
        inHole += hole;
        beyondEnd += axial < 3;
        EXPECT_TRUE(hole || axial < 3) << arc << "," << axial;
    }
    EXPECT_GT(inHole, 10);
    EXPECT_GT(beyondEnd, 40);
}

// A plug keeps what lies inside its line: its marks go round it, outside.
TEST(TemplateHatch, PlugMarksGoAroundThePlug)
{
    const std::vector<std::pair<float, float>> square{{3.5f, -1}, {3.5f, 1}, {5, 1}, {5, -1}, {3.5f, -1}};
    TemplateOn t(pipePart(2), {});
    t.addPoints(0, PM_PLUGCUT, 1, 0, 0, square);
    t.setup(LF_WRAPSEAM);
    t.drawOnDc();
    const auto m = marks(t);
    EXPECT_GT(m.size(), 20u);
    for (auto [arc, axial] : m) {
        EXPECT_FALSE(insidePolygon(square, axial, arc)) << arc << "," << axial;
        EXPECT_LT(std::fabs(arc), 1.2f);  // close to the line
    }
}

TEST(TemplateHatch, CacheIsFilledOnceAndDroppedWithThePaths)
{
    TemplateOn t(pipePart(2), {});
    t.addLine(0, PM_ENDCUT, 0, 0, 0, -GEOM_PI, GEOM_PI, 72, at3);
    t.setup(LF_WRAPSEAM);
    t.drawOnDc();
    const auto first = marks(t);
    ASSERT_FALSE(first.empty());

    // The line moves; the next paint still shows the cached marks.
    for (CutPoint* p : t.store().templatePath(PS_PRINT, 0, 0, 0)->points)
        p->x = 5;
    t.drawOnDc();
    EXPECT_EQ(marks(t), first);
    const auto strokes = t.drawnIn(TemplateOn::kGuidelines);
    ASSERT_FALSE(strokes.empty());
    EXPECT_LT(strokes[0].points[0].second, 3);

    t.test.joint.invalidate(PS_DISP, CV_PRINTPATHS, 0);
    EXPECT_EQ(t.store().extraPath(0)->count(), 0);
    t.store().addView(0, 0, &t.store(), 0, 0, 0, 0, "in", 0, 0, 0, 0, 0, 0);
    t.drawOnDc();
    const auto again = marks(t);
    ASSERT_EQ(again.size(), first.size());
    EXPECT_LT(again[0].second, 5);
    EXPECT_GT(again[0].second, 4.8);
}

TEST(TemplateHatch, LinesWithoutMarks)
{
    struct Case {
        const char* name;
        int viewFlags;
        int role;
        const char* guidelines;
        bool cached;  // marks computed
    } cases[] = {
        {"no hatch flag", VIEW_NO_MEAN_LENGTH, 0, "SOLID", false},
        {"inside line of a pair", 0, 1, "SOLID", false},
        {"guidelines not drawn", 0, 0, "NONE", true},
    };
    for (const Case& c : cases) {
        TemplateOn t(pipePart(2), {{"LineStyleGuidelines", c.guidelines}});
        t.addLine(0, PM_ENDCUT, 0, 0, c.viewFlags, -GEOM_PI, GEOM_PI, 72, at3, c.role);
        t.setup(LF_WRAPSEAM);
        t.drawOnDc();
        EXPECT_EQ(marks(t).empty(), !c.cached) << c.name;
        EXPECT_TRUE(t.drawnIn(TemplateOn::kGuidelines).empty()) << c.name;
    }
    // Into a DXF drawing: no marks at all.
    TemplateOn t(pipePart(2), {});
    t.addLine(0, PM_ENDCUT, 0, 0, 0, -GEOM_PI, GEOM_PI, 72, at3);
    t.setup(LF_WRAPSEAM);
    CapturedDxf dxf(t.layout.get());
    t.layout->dxfOut = &dxf.out;
    t.layout->drawTemplate(nullptr);
    EXPECT_EQ(t.store().extraPath(0)->count(), 0);
    t.layout->dxfOut = nullptr;
}
