// A line drawn across the seam of a wrap-around template ends on one edge
// and goes on from the other; plates are never split.
#include "template_fixture.h"

#include "geometry/geom_constants.h"
#include "print/dash_pen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

float axialAt(float angle) { return 1 + 0.5f * angle; }

// The drawn polylines in (arc, axial) of a path through the given angles.
std::vector<std::vector<std::pair<double, double>>> drawAngles(TemplateOn& t, const std::vector<float>& angles)
{
    CapturedDxf dxf(t.layout.get());
    t.layout->dxfOut = &dxf.out;
    CutPath path;
    path.joint = &t.test.joint;
    path.component = 0;
    const float r = t.shape()->radius1;
    for (float a : angles)
        path.pushXYZ(axialAt(a), a * r, 0, a, r, a, 0);
    DashPen pen;
    pen.attachDxf(&dxf.out, 1);
    pen.setDashGap(1, 0);
    t.layout->drawPath(&pen, &path);
    auto lines = dxf.drawnSince();
    for (auto& line : lines)
        for (auto& p : line)
            p.second = -p.second;  // the DXF output turns the axial value over
    t.layout->dxfOut = nullptr;
    return lines;
}

std::vector<float> steps(float from, float to, float by)
{
    std::vector<float> out;
    const int n = static_cast<int>(std::lround(std::fabs(to - from) / by));
    for (int i = 0; i <= n; ++i)
        out.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(n));
    return out;
}

}  // namespace

TEST(TemplateSeam, ALineAcrossTheSeamEndsOnBothEdges)
{
    struct Case {
        const char* name;
        std::vector<float> angles;
        float firstEdge;   // the sign of the edge the first piece ends on
        float seamAngle;   // the line's own angle where it crosses the seam
    } cases[] = {
        {"upwards", steps(2.5f, 3.8f, 0.1f), 1, GEOM_PI},
        {"downwards", steps(3.8f, 2.5f, 0.1f), -1, GEOM_PI},
        {"negative side", steps(-2.6f, -3.9f, 0.1f), -1, -GEOM_PI},
        // The point before the crossing lies in the middle zone (side 0).
        {"from the middle", {0.0f, 0.3f, 0.3f + 3.08f, 3.5f}, 1, GEOM_PI},
        // The point after the crossing lies in the middle zone.
        {"into the middle", {2.8f, 3.0f, 3.0f + 3.03f, 6.2f}, 1, GEOM_PI},
    };
    for (const Case& c : cases) {
        TemplateOn t(pipePart(2), {{"TemplateThickness", "0.02"}, {"TemplateThicknessUnits", "in"}});
        t.setup(LF_WRAPSEAM);
        ASSERT_NEAR(t.layout->wrapFactor, 1.005f, 1e-6);
        const double edge = GEOM_PI * 2 * 1.005;
        const auto lines = drawAngles(t, c.angles);
        ASSERT_EQ(lines.size(), 2u) << c.name;
        const auto& end = lines[0].back();
        const auto& start = lines[1].front();
        EXPECT_NEAR(end.first, c.firstEdge * edge, 1e-4) << c.name;
        EXPECT_NEAR(start.first, -c.firstEdge * edge, 1e-4) << c.name;
        // Both pieces meet the seam where the line does.
        const double crossing = axialAt(c.seamAngle);
        EXPECT_NEAR(end.second, crossing, 1e-4) << c.name;
        EXPECT_NEAR(start.second, crossing, 1e-4) << c.name;
        for (const auto& line : lines) {
            for (size_t i = 0; i < line.size(); ++i) {
                EXPECT_LE(std::fabs(line[i].first), edge + 1e-4) << c.name;
                if (i > 0) {
                    EXPECT_LT(std::fabs(line[i].first - line[i - 1].first), edge) << c.name;
                }
            }
        }
    }
}

TEST(TemplateSeam, PlatesAndUnwrappedLayoutsAreNotSplit)
{
    TemplateOn plate(platePart(2), {});
    plate.setup(LF_WRAPSEAM | LF_PLATE);
    EXPECT_EQ(drawAngles(plate, steps(2.5f, 3.8f, 0.1f)).size(), 1u);

    TemplateOn pipe(pipePart(2), {});
    pipe.setup(0);
    const auto lines = drawAngles(pipe, steps(2.5f, 3.8f, 0.1f));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].back().first, 3.8 * 2, 1e-4);
    // Repeated points are drawn once.
    EXPECT_EQ(drawAngles(pipe, {0.5f, 0.5f, 0.5f, 1.0f}).at(0).size(), 2u);
}

// The same through the whole template drawing on a device context.
TEST(TemplateSeam, TemplateLineAcrossTheSeamOnAPage)
{
    TemplateOn t(pipePart(2), {{"TemplateThickness", "0.02"}, {"TemplateThicknessUnits", "in"}});
    t.addLine(0, PM_ENDCUT, 0, 0, VIEW_NO_MEAN_LENGTH, 2.5f, 3.8f, 13, axialAt);
    t.setup(LF_WRAPSEAM);
    ASSERT_EQ(t.layout->preparePaths(1), 0);
    t.layout->originX = t.layout->extents.x;
    t.layout->originY = t.layout->extents.y;
    t.drawOnDc();
    const auto pieces = t.drawnIn(TemplateOn::kExternal);
    ASSERT_EQ(pieces.size(), 2u);
    const double edge = GEOM_PI * 2 * 1.005;
    EXPECT_NEAR(pieces[0].points.back().first, edge, 0.002);
    EXPECT_NEAR(pieces[1].points.front().first, -edge, 0.002);
    for (const DrawnLine& piece : pieces)
        for (size_t i = 1; i < piece.points.size(); ++i)
            EXPECT_LT(std::fabs(piece.points[i].first - piece.points[i - 1].first), edge);
}

TEST(TemplateSeam, ALineStoredFromSeamToSeamIsOnePieceAcross)
{
    // A closed line as a module stores it: its seam point at +pi, then from
    // just past -pi round to its seam point again, given as -pi. Drawn, it
    // is one polyline from one edge to the other, with no lone point left.
    std::vector<float> angles{GEOM_PI};
    for (float a : steps(-GEOM_PI + 0.1f, GEOM_PI - 0.1f, 0.1f))
        angles.push_back(a);
    angles.push_back(-GEOM_PI);
    TemplateOn t(pipePart(2), {});
    t.setup(LF_WRAPSEAM);
    CapturedDxf dxf(t.layout.get());
    t.layout->dxfOut = &dxf.out;
    CutPath path;
    path.joint = &t.test.joint;
    path.component = 0;
    for (float a : angles)
        path.pushXYZ(axialAt(a), a * 2, 0, a, 2, a, 0);
    DashPen pen;
    pen.attachDxf(&dxf.out, 1);
    pen.setDashGap(1, 0);
    t.layout->drawPath(&pen, &path);
    dxf.out.flush();
    const auto all = dxf.entities();
    ASSERT_EQ(all.size(), 1u);
    const auto& points = all[0].points;
    const double edge = GEOM_PI * 2;
    EXPECT_NEAR(points.front().first, -edge, 1e-4);
    EXPECT_NEAR(points.back().first, edge, 1e-4);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_GT(points[i].first, points[i - 1].first);
    t.layout->dxfOut = nullptr;
}
