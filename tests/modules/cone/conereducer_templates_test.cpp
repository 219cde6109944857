// The reducer's templates: the concentric closed forms (square pipe ends of
// a whole circumference, the cone's development between arcs of both end
// circumferences a slant apart), the print set swept as finely as printing
// needs, views by bevel type, and the path state.
#include "conereducer_fixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "geometry/geom_constants.h"

namespace {

constexpr double TOL = 0.05 / 25.4;  // 0.05 mm in inches

double polylineLength(const CutPath& path)
{
    double length = 0.0;
    for (int i = 1; i < path.count(); ++i)
        length += std::hypot(double(path.at(i)->x) - path.at(i - 1)->x, double(path.at(i)->y) - path.at(i - 1)->y);
    return length;
}

double nearestDistance(const CutPoint& p, const CutPath& path)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 1; i < path.count(); ++i) {
        // Distance to the segment i-1 .. i.
        const double ax = path.at(i - 1)->x, ay = path.at(i - 1)->y;
        const double bx = path.at(i)->x - ax, by = path.at(i)->y - ay;
        const double len2 = bx * bx + by * by;
        double t = len2 > 0 ? ((p.x - ax) * bx + (p.y - ay) * by) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (ax + t * bx), p.y - (ay + t * by)));
    }
    return best;
}

int viewCount(PathSet& paths)
{
    int n = 0;
    for (int g = 0; g < 3; ++g)
        n += static_cast<int>(paths.viewGroup(g).size());
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            n += static_cast<int>(paths.rowViews(r, c).size());
    return n;
}

}  // namespace

using ConereducerTemplates = ConereducerTest;

TEST_F(ConereducerTemplates, ConcentricPipeTemplatesAreSquareAndAWholeTurnLong)
{
    ASSERT_EQ(declare(PS_PRINT), 0);
    const struct {
        int component;
        double x, radius;
    } cases[] = {{0, 0.0, 1.0}, {2, 2.0, 2.0}};
    for (const auto& c : cases) {
        const CutPath* line = flat(c.component, 0, 0, PS_PRINT);
        ASSERT_NE(line, nullptr);
        ASSERT_GT(line->count(), 8) << c.component;
        double lo = 1e9, hi = -1e9;
        for (const CutPoint* p : line->points) {
            EXPECT_NEAR(p->x, c.x, TOL) << c.component;
            lo = std::min(lo, double(p->y));
            hi = std::max(hi, double(p->y));
        }
        EXPECT_NEAR(hi - lo, GEOM_TWO_PI * c.radius, TOL) << c.component;
    }
}

TEST_F(ConereducerTemplates, ConcentricConeDevelopsBetweenTwoArcsASlantApart)
{
    ASSERT_EQ(declare(PS_PRINT), 0);
    const CutPath* first = flat(1, 0, 0, PS_PRINT);
    const CutPath* second = flat(1, 1, 0, PS_PRINT);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(polylineLength(*first), 6.283185, TOL);
    EXPECT_NEAR(polylineLength(*second), 12.566371, TOL);
    for (const CutPoint* p : second->points)
        EXPECT_NEAR(nearestDistance(*p, *first), std::sqrt(5.0), TOL);
}

TEST_F(ConereducerTemplates, ThePrintSetIsSweptAsFinelyAsPrintingAsks)
{
    ASSERT_EQ(declare(PS_PRINT), 0);
    const int wanted = print_steps(GEOM_TWO_PI * 2.0f, "in");
    ASSERT_GT(wanted, 8);
    // Pipe 2's lines are swept at its radius; the first end's lines at the cone's.
    EXPECT_GE(cut(2, 0, 0, PS_PRINT)->count(), 4 * (wanted / 4));
    EXPECT_GE(cut(0, 0, 0, PS_PRINT)->count(), 4 * (print_steps(GEOM_TWO_PI * 1.0f, "in") / 4));
}

TEST_F(ConereducerTemplates, ViewsFollowTheBevelType)
{
    const struct {
        const char* bevel;
        int views;
        int kind;
    } cases[] = {{"bevelcut", 16, 0}, {"handbevel", 12, 2}, {"perpcut", 12, 2}, {"none", 0, -1}};
    for (const auto& c : cases) {
        set("PrimaryBevel", c.bevel);
        ASSERT_EQ(pull(PS_DISP), 0) << c.bevel;
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
        EXPECT_EQ(viewCount(joint->paths), c.views) << c.bevel;
        // The cone's second end is unrolled as an end cut, like its first.
        EXPECT_EQ(flat(1, 1, 0)->kind, PM_ENDCUT) << c.bevel;
        if (c.kind == 2)
            for (const auto& [component, end] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
                const CutPath* outline = flat(component, end, 2);
                ASSERT_NE(outline, nullptr);
                EXPECT_GT(outline->count(), 8) << c.bevel << " " << component << " " << end;
                EXPECT_EQ(outline->kind, PM_ENDCUT) << c.bevel;
            }
    }
}

TEST_F(ConereducerTemplates, AValidPrintSetIsNotLaidOutAgain)
{
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, i)) << i;
    // The print set leaves the render state alone.
    joint->invalidate(PS_DISP, CV_RENDERPATHS, -1, 1);
    joint->paramF("Thetar", 5.0f, 1);
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_PRINT);
    EXPECT_EQ(joint->getF("Thetar"), 5.0f);
    EXPECT_FALSE(joint->isvalid(PS_DISP, CV_RENDERPATHS, 0));
}

// Eccentric reducers: each cut line on its joint plane, pipe 1's and the
// cone's first-end lines through the two crossings where they cross x = 0,
// and every template line closed.
TEST_F(ConereducerTemplates, EccentricCutLinesLieOnTheirPlanesAndPassTheCrossings)
{
    const struct {
        const char *set, *roll;
    } cases[] = {{"1.5", "0"}, {"0.6", "0"}, {"0.4", "0.7"}};
    for (const auto& c : cases) {
        set("Set", c.set);
        set("Roll", c.roll);
        ASSERT_EQ(declare(PS_DISP), 0);
        const double L = std::sqrt(4.0 + joint->getF("Set") * joint->getF("Set") + joint->getF("Roll") * joint->getF("Roll"));
        const struct {
            int component, end, plane;
        } lines[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 2}, {2, 0, 2}};
        for (const auto& l : lines)
            for (int kind = 0; kind < 2; ++kind) {
                const CutPath* line = cut(l.component, l.end, kind);
                ASSERT_GT(line->count(), 8) << c.set << " " << c.roll;
                for (const CutPoint* p : line->points) {
                    EXPECT_NEAR(plane_offset(*p, *planes().at(l.plane), *planes().at(l.plane + 1)), 0.0, 1e-5 * L)
                        << c.set << " " << c.roll << " " << l.component << "/" << l.end;
                }
                const CutPath* template_ = flat(l.component, l.end, kind);
                ASSERT_GT(template_->count(), 2);
                EXPECT_NEAR(template_->points.front()->x, template_->points.back()->x, 1e-4);
            }
        if (joint->getF("Roll") != 0.0f)
            continue;
        // Pipe 1's outside line at sweep 0 and pi is in the plane x = 0.
        const CutPath& layout = joint->workPaths[1][0];
        const CutPoint lower = *layout.at(0);
        CutPoint upper;
        joint->doPoint(&upper, 1.0f, 2.0f, 0.0f, 0, 0, 0);
        bool sawLower = false, sawUpper = false;
        for (const CutPoint* p : cut(0, 0, 0)->points) {
            if (std::fabs(p->x) > 1e-4)
                continue;
            sawLower = sawLower || (std::fabs(p->y - lower.y) < 1e-4 && std::fabs(p->z - lower.z) < 1e-4);
            sawUpper = sawUpper || (std::fabs(p->y - upper.y) < 1e-4 && std::fabs(p->z - upper.z) < 1e-4);
        }
        EXPECT_TRUE(sawLower) << c.set;
        EXPECT_TRUE(sawUpper) << c.set;
    }
}

namespace {

// The line's x at template y between the two points about it; false where
// the line does not pass y (a step across the seam is no segment).
bool xAt(const CutPath& line, float y, double* x)
{
    for (int i = 0; i + 1 < line.count(); ++i) {
        const CutPoint& u = *line.points[static_cast<size_t>(i)];
        const CutPoint& v = *line.points[static_cast<size_t>(i) + 1];
        const float lo = std::min(u.y, v.y), hi = std::max(u.y, v.y);
        if (y < lo || y > hi || hi - lo > 1.0f)
            continue;
        const double t = hi > lo ? (double(y) - u.y) / (double(v.y) - u.y) : 0.0;
        *x = u.x + t * (double(v.x) - u.x);
        return true;
    }
    return false;
}

}  // namespace

// A perpendicular cut's outline, the junctions mended, lies where its part
// is cut: on the pipes between the outside and the inside line at each
// angle and once round the pipe; on the cone, whose outline is rebuilt from
// the pipe it meets, within the cone's wall of that band.
TEST_F(ConereducerTemplates, PerpendicularOutlinesStayOnTheirTemplates)
{
    const struct {
        const char *set, *roll;
    } cases[] = {{"0", "0"}, {"0.6", "0"}, {"0.4", "0.7"}};
    set("PrimaryBevel", "perpcut");
    const double coneWall = joint->getF("ConeThick");
    const double pipeRadius[3] = {joint->getF("Pipe1OD") / 2, 0, joint->getF("Pipe2OD") / 2};
    for (const auto& c : cases) {
        set("Set", c.set);
        set("Roll", c.roll);
        ASSERT_EQ(declare(PS_DISP), 0);
        for (const auto& [component, end] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
            SCOPED_TRACE(std::string(c.set) + " " + c.roll + " " + std::to_string(component) + "/" +
                         std::to_string(end));
            const CutPath* outline = flat(component, end, 2);
            const CutPath* outside = flat(component, end, 0);
            const CutPath* inside = flat(component, end, 1);
            ASSERT_GT(outline->count(), 8);
            EXPECT_EQ(outline->kind, PM_ENDCUT);
            const bool pipe = component != 1;
            const double slack = pipe ? 1e-3 : coneWall;
            int checked = 0;
            float lo = 1e30f, hi = -1e30f;
            for (const CutPoint* p : outline->points) {
                lo = std::min(lo, p->y);
                hi = std::max(hi, p->y);
                double x0 = 0.0, x1 = 0.0;
                if (!xAt(*outside, p->y, &x0) || !xAt(*inside, p->y, &x1))
                    continue;
                ++checked;
                EXPECT_GE(p->x, std::min(x0, x1) - slack) << p->y;
                EXPECT_LE(p->x, std::max(x0, x1) + slack) << p->y;
            }
            EXPECT_GT(checked, outline->count() * 3 / 4);
            if (pipe) {
                EXPECT_NEAR(hi - lo, 2 * GEOM_PI * pipeRadius[component], 1e-3);
            }
        }
    }
}
