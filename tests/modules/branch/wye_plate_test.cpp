// The crotch plate's template lines: the rounded corners of the outline on
// the plate's free side, and the plates' entry, answers and lines as a
// crotch-plate joint makes them.
#include "wye_fixture.h"

#include <cmath>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/cut_point.h"

namespace {

constexpr double PI = 3.14159265358979;

// The outline of a 4 x 2 box from (0, 0), six points per side, walked
// counter-clockwise from the lower left corner.
void fillBox(CutPath& path)
{
    path.clear();
    auto side = [&path](float x0, float y0, float x1, float y1) {
        for (int i = 0; i < 6; ++i) {
            const float f = static_cast<float>(i) / 6.0f;
            path.pushXYZ(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 0.0f, 0.0f, 0.0f, 0.0f, 7);
        }
    };
    side(0, 0, 4, 0);
    side(4, 0, 4, 2);
    side(4, 2, 0, 2);
    side(0, 2, 0, 0);
    path.pushXYZ(0, 0, 0, 0, 0, 0, 7);
}

}  // namespace

// Component 2 rounds the corners at the largest x: every new point lies on
// a circle of the radius about its corner's centre, nothing leaves the box,
// and the points of the left edge come through unchanged. Component 3 is its
// mirror image.
TEST(WyeFillet, FreeSideCornersBecomeQuarterArcs)
{
    const float rp = 0.5f;
    for (int component : {2, 3}) {
        SCOPED_TRACE(component);
        CutPath original, line;
        fillBox(original);
        fillBox(line);
        line.kind = 2;
        line.circumference = 9.0f;
        wye_fillet(&line, component, rp);
        const bool right = component == 2;
        const float cx = right ? 3.5f : 0.5f;
        int onArc = 0;
        for (const CutPoint* p : line.points) {
            EXPECT_GE(p->x, -1e-6);
            EXPECT_LE(p->x, 4 + 1e-6);
            EXPECT_GE(p->y, -1e-6);
            EXPECT_LE(p->y, 2 + 1e-6);
            const bool inCornerBand = right ? p->x > cx + 1e-4 : p->x < cx - 1e-4;
            const bool lower = p->y < 1;
            const float cy = lower ? 0.5f : 1.5f;
            if (inCornerBand && (lower ? p->y < 0.5f : p->y > 1.5f)) {
                EXPECT_NEAR(std::hypot(p->x - cx, p->y - cy), rp, 1e-5) << p->x << ", " << p->y;
                ++onArc;
            }
            EXPECT_EQ(p->radius, 0.0f);
            EXPECT_EQ(p->angle, p->y);
        }
        EXPECT_GT(onArc, 4);
        // The edge on the other side keeps every point it had.
        const float edge = right ? 0.0f : 4.0f;
        std::vector<float> before, after;
        for (const CutPoint* p : original.points)
            if (p->x == edge && p->y > 0.5f && p->y < 1.5f)
                before.push_back(p->y);
        for (const CutPoint* p : line.points)
            if (p->x == edge && p->y > 0.5f && p->y < 1.5f) {
                after.push_back(p->y);
                EXPECT_EQ(p->tag, 7);  // copied with all its fields
            }
        EXPECT_EQ(before, after);
        // The params run evenly from -pi to pi.
        const int m = line.count();
        ASSERT_GT(m, 1);
        EXPECT_NEAR(line.points.front()->param, -PI, 1e-6);
        EXPECT_NEAR(line.points.back()->param, PI, 1e-5);
        EXPECT_NEAR(line.points[1]->param - line.points[0]->param, 2 * PI / (m - 1), 1e-5);
        EXPECT_EQ(line.kind, 2);
        EXPECT_EQ(line.circumference, 9.0f);
        EXPECT_EQ(line.cachedLength, -1.0f);
    }
}

// A radius of 0 or less, or a line too short to give the arcs a step,
// leaves the line as it was.
TEST(WyeFillet, NoRadiusOrTooFewPointsLeaveTheLine)
{
    for (float rp : {0.0f, -1.0f}) {
        CutPath line;
        fillBox(line);
        const int n = line.count();
        wye_fillet(&line, 2, rp);
        EXPECT_EQ(line.count(), n);
        EXPECT_EQ(line.points[0]->param, 0.0f);
    }
    CutPath shortLine;
    for (int i = 0; i < 3; ++i)
        shortLine.pushXYZ(static_cast<float>(i), 1.0f, 0.0f, 0.5f, 1.0f, 1.0f, 0);
    wye_fillet(&shortLine, 3, 0.25f);
    ASSERT_EQ(shortLine.count(), 3);
    EXPECT_EQ(shortLine.points[0]->param, 0.5f);
    wye_fillet(nullptr, 2, 1.0f);
}

// The plates take an entry of their own: both cut lines, one printed line,
// line 2 a copy of line 0. A wye has no plates; no class looks up past them.
TEST_F(WyeTest, PlatesHaveAnEntryOfTheirOwnOnlyInTheCrotchPlateClass)
{
    JointWindow* j = plate();
    for (const char* bevel : {"bevelcut", "perpcut", "handbevel"}) {
        set(j, "PrimaryBevel", bevel);
        for (int c : {2, 3}) {
            ConstructionEntry e = CONSTRUCTION_EMPTY;
            ASSERT_EQ(wye_construction(j, &e, c, 0), 0);
            EXPECT_EQ(e.printKind1, 0);
            EXPECT_EQ(e.printKind2, 0);
            EXPECT_EQ(e.outerRadiusA, 1);
            EXPECT_EQ(e.innerRadiusA, 2);
            EXPECT_EQ(e.outlineOp, 11);
        }
    }
    ConstructionEntry e = CONSTRUCTION_EMPTY;
    EXPECT_EQ(wye_construction(j, &e, 4, 0), 1);
    set(j, "PrimaryBevel", "none");
    EXPECT_EQ(wye_construction(j, &e, 2, 0), 1);
    JointWindow* w = wye();
    EXPECT_EQ(wye_construction(w, &e, 2, 0), 1);
}

// The plates' lines as the joint makes them when asked for them directly:
// finite points, the outline rounded on the free side and numbered from
// -pi to pi, line 2 the outline before rounding.
TEST_F(WyeTest, CrotchPlateLinesAreMadeFromThePlatesEntry)
{
    JointWindow* j = plate();
    set(j, "PlateRadius", "0.25");
    for (int c : {2, 3}) {
        SCOPED_TRACE(c);
        j->genPath(GP_BOTH, c, PS_DISP, 48);
        const CutPath* outline = templateLine(j, c, 0);
        const CutPath* copy = templateLine(j, c, 2);
        ASSERT_GE(outline->count(), 4);
        ASSERT_GE(copy->count(), 4);
        for (const CutPath* line : {outline, copy})
            for (const CutPoint* p : line->points) {
                EXPECT_TRUE(std::isfinite(p->x));
                EXPECT_TRUE(std::isfinite(p->y));
            }
        EXPECT_NEAR(outline->points.front()->param, -PI, 1e-6);
        EXPECT_NEAR(outline->points.back()->param, PI, 1e-5);
        EXPECT_EQ(cutLine(j, c, 0)->count() > 0, true);
    }
    // Without a radius line 0 is the plain unrolled line: line 2 is its copy.
    set(j, "PlateRadius", "0");
    j->genPath(GP_BOTH, 2, PS_DISP, 48);
    const CutPath* outline = templateLine(j, 2, 0);
    const CutPath* copy = templateLine(j, 2, 2);
    ASSERT_EQ(outline->count(), copy->count());
    for (int i = 0; i < outline->count(); ++i) {
        EXPECT_EQ(outline->points[static_cast<size_t>(i)]->x, copy->points[static_cast<size_t>(i)]->x);
        EXPECT_EQ(outline->points[static_cast<size_t>(i)]->y, copy->points[static_cast<size_t>(i)]->y);
    }
}
