#include "resources/miter_sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

double dot(const JointPoint& a, const JointPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Distance of p from the line through the origin along the unit axis a.
double offAxis(const JointPoint& p, const JointPoint& a)
{
    const double along = dot(p, a);
    return std::sqrt(std::max(0.0, dot(p, p) - along * along));
}

double degrees(double radians) { return radians * 180 / std::numbers::pi; }

}  // namespace

TEST(MiterSketch, CutLineLiesOnBothPipesAndOnTheHalvingPlane)
{
    for (double angle : {90.0, 120.0, 150.0, 179.0}) {
        MiterView view;
        view.jointAngle = angle;
        const MiterSketch sketch = miter_sketch(view);
        EXPECT_NEAR(degrees(std::acos(dot(sketch.axis[0], sketch.axis[1]))), angle, 1e-9);
        ASSERT_GE(sketch.cut.size(), 48u) << angle;
        for (const JointPoint& p : sketch.cut) {
            EXPECT_NEAR(offAxis(p, sketch.axis[0]), 1, 1e-9) << angle;
            EXPECT_NEAR(offAxis(p, sketch.axis[1]), 1, 1e-9) << angle;
            // Equal angles to both axes: the plane that halves the joint.
            EXPECT_NEAR(dot(p, sketch.axis[0]), dot(p, sketch.axis[1]), 1e-9) << angle;
        }
    }
}

TEST(MiterSketch, SideViewShowsTheCutHalvingTheAngleBetweenTheCentreLines)
{
    MiterView view;  // yaw and pitch 0: the axes lie in the picture plane
    view.width = 300;
    view.height = 200;
    const MiterSketch sketch = miter_sketch(view);
    std::vector<const SketchLine*> centres, cuts;
    for (const SketchLine& line : sketch.lines) {
        if (line.role == SketchRole::Centre)
            centres.push_back(&line);
        if (line.role == SketchRole::Cut)
            cuts.push_back(&line);
    }
    ASSERT_EQ(centres.size(), 2u);
    ASSERT_FALSE(cuts.empty());
    // Both centre lines start where the axes meet.
    const ArtPoint corner = centres[0]->points.front();
    EXPECT_NEAR(centres[1]->points.front().x, corner.x, 1e-9);
    EXPECT_NEAR(centres[1]->points.front().y, corner.y, 1e-9);
    auto direction = [&](const ArtPoint& p) { return std::atan2(p.y - corner.y, p.x - corner.x); };
    const double first = direction(centres[0]->points.back()), second = direction(centres[1]->points.back());
    EXPECT_NEAR(degrees(std::remainder(second - first, 2 * std::numbers::pi)), 120, 1e-6);

    // Seen edge on, the cut is a straight stroke through the corner along the
    // bisector, one diameter over the sine of half the joint angle long.
    const double bisector = first + std::numbers::pi / 3;
    double longest = 0;
    double pixelsPerRadius = 0;
    for (const SketchLine* cut : cuts)
        for (const ArtPoint& p : cut->points) {
            const double dx = p.x - corner.x, dy = p.y - corner.y;
            EXPECT_NEAR(-dx * std::sin(bisector) + dy * std::cos(bisector), 0, 1e-6);
            longest = std::max(longest, std::hypot(dx, dy));
        }
    // The outlines of the first pipe are one diameter apart.
    for (const SketchLine& line : sketch.lines)
        if (line.role == SketchRole::Outline && line.points.size() == 2) {
            const ArtPoint a = line.points[0], b = line.points[1];
            const double off = std::abs(std::sin(first) * (a.x - corner.x) - std::cos(first) * (a.y - corner.y));
            const double alongFirst =
                std::abs(std::remainder(std::atan2(b.y - a.y, b.x - a.x) - first, 2 * std::numbers::pi));
            if (alongFirst < 1e-6)
                pixelsPerRadius = off;
        }
    ASSERT_GT(pixelsPerRadius, 0);
    EXPECT_NEAR(longest, pixelsPerRadius / std::sin(std::numbers::pi / 3), 1e-6);
}

TEST(MiterSketch, FillsItsBoxInsideTheMargin)
{
    struct Case {
        double yaw, pitch;
        int width, height;
        double margin;
    };
    for (const Case& c : {Case{-30, 15, 400, 300, 18}, Case{-30, 15, 64, 64, 4}, Case{0, 0, 16, 16, 0.5}}) {
        MiterView view;
        view.yaw = c.yaw;
        view.pitch = c.pitch;
        view.width = c.width;
        view.height = c.height;
        view.margin = c.margin;
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (const SketchLine& line : miter_sketch(view).lines)
            for (const ArtPoint& p : line.points) {
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        EXPECT_GE(x0, c.margin - 1e-9);
        EXPECT_GE(y0, c.margin - 1e-9);
        EXPECT_LE(x1, c.width - c.margin + 1e-9);
        EXPECT_LE(y1, c.height - c.margin + 1e-9);
        // Scaled up until one pair of sides touches the margin, centred.
        const bool wide = std::abs(x0 - c.margin) < 1e-6 && std::abs(x1 - (c.width - c.margin)) < 1e-6;
        const bool tall = std::abs(y0 - c.margin) < 1e-6 && std::abs(y1 - (c.height - c.margin)) < 1e-6;
        EXPECT_TRUE(wide || tall) << c.width;
        EXPECT_NEAR(x0 + x1, c.width, 1e-6);
        EXPECT_NEAR(y0 + y1, c.height, 1e-6);
    }
}
