// The classifier of many points gives what the plain classification gives,
// bit for bit, where some of the lines are identical twins (branches of a
// node at one place cut the same hole): twins among holes, touches and end
// cuts, near-twins that differ in one property, twins skipped.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "model3d/point_classification.h"
#include "support/geometry/line_joint.h"

namespace {

using Corners = std::vector<std::pair<float, float>>;

struct LineSpec {
    int kind;
    Corners corners;
    int reversed = 1;
};

void fill(CutPath& line, LineJoint& t, const LineSpec& spec)
{
    line.joint = &t.joint;
    line.component = 0;
    line.kind = spec.kind;
    line.reversed = spec.reversed;
    line.circumference = GEOM_TWO_PI;
    for (const auto& [x, y] : spec.corners)
        line.pushXYZ(x, y, 0.0f, 0.0f, 1.0f, y, 0);
}

TEST(PointClassifier, TwinLinesGiveWhatEachLineCrossedGives)
{
    LineJoint t(pipes(1, 1.0f));
    const LineSpec square{PM_HOLECUT, {{1, 0.5f}, {1, 1.5f}, {2, 1.5f}, {2, 0.5f}, {1, 0.5f}}};
    // Its corners at y = 0 and 2 touch those ordinates; the right one at
    // x = 2 lies in the square's own x range.
    const LineSpec diamond{PM_HOLECUT, {{1.5f, 0}, {1, 1}, {1.5f, 2}, {2, 1}, {1.5f, 0}}};
    const LineSpec touch{PM_HOLECUT, {{3, 0}, {2.5f, 1}, {3, 2}, {3.5f, 1}, {3, 0}}};
    LineSpec flipped = square;
    flipped.reversed = 0;
    LineSpec plug = square;
    plug.kind = PM_PLUGCUT;
    const LineSpec end{PM_ENDCUT, {{6, -GEOM_PI}, {6.2f, 0}, {6, GEOM_PI}}, 0};
    const std::vector<std::pair<std::string, std::vector<LineSpec>>> sets{
        {"square thrice", {square, square, square}},
        {"touches first", {touch, touch, square, touch}},
        {"diamond and square", {diamond, square, diamond, square, diamond}},
        {"near twins", {square, flipped, plug, square, flipped}},
        {"end cuts", {end, square, end, touch, end}},
    };
    std::vector<float> ordinates{0, 0.5f, 1, 1.5f, 2, 0.25f, 1.25f, -GEOM_PI, GEOM_PI};
    for (int i = -13; i <= 13; ++i)
        ordinates.push_back(0.23f * static_cast<float>(i));
    int cut = 0, cases = 0;
    for (const auto& [name, specs] : sets) {
        SCOPED_TRACE(name);
        std::vector<CutPath> lines(specs.size());
        for (size_t k = 0; k < specs.size(); ++k)
            fill(lines[k], t, specs[k]);
        const int n = static_cast<int>(lines.size());
        const ShapeParams* shape = t.joint.shape(0);
        // The reaches of none, the first two or all of the lines built
        // beforehand and handed in give the same answers.
        std::vector<OrdinateReach> known;
        for (const CutPath& line : lines)
            known.emplace_back(line);
        for (const int knownCount : {0, 2, n}) {
            SCOPED_TRACE(knownCount);
            const PointClassifier classifier(shape, lines.data(), n, known.data(), knownCount);
            for (int skip = -1; skip < n; ++skip)
                for (const float y : ordinates)
                    for (float x = 0.25f; x < 7.0f; x += 0.5f) {
                        CutPoint p;
                        p.x = x;
                        p.y = y;
                        float d0 = -1, d1 = -2;
                        const int a =
                            model3d_classifypoint(shape, lines.data(), n, &p, skip, "in", GEOM_TWO_PI, 0, &d0);
                        const int b = classifier.classify(&p, skip, GEOM_TWO_PI, &d1);
                        ASSERT_EQ(a, b) << "skip " << skip << " at " << x << "," << y;
                        ASSERT_EQ(std::memcmp(&d0, &d1, sizeof(float)), 0)
                            << "skip " << skip << " at " << x << "," << y;
                        cut += a & CLASSIFY_INSIDE;
                        ++cases;
                    }
        }
    }
    // Neither answer is the same for every point.
    EXPECT_GT(cut, cases / 10);
    EXPECT_LT(cut, cases - cases / 10);
}

// The classifier keeps each ordinate's crossings for the skipped line and
// circumference asked for: asked again at a kept ordinate with another
// skip, another circumference, with or without a distance, or at another
// point of the ordinate, or after many other ordinates, it answers as the
// plain classification does.
TEST(PointClassifier, OrdinatesAskedAgainInAnyOrderGiveThePlainAnswer)
{
    LineJoint t(pipes(1, 1.0f));
    const LineSpec square{PM_HOLECUT, {{1, 0.5f}, {1, 1.5f}, {2, 1.5f}, {2, 0.5f}, {1, 0.5f}}};
    const LineSpec diamond{PM_HOLECUT, {{1.5f, 0}, {1, 1}, {1.5f, 2}, {2, 1}, {1.5f, 0}}};
    const LineSpec far{PM_HOLECUT, {{4, -2}, {4, -1}, {5, -1}, {5, -2}, {4, -2}}};
    const LineSpec end{PM_ENDCUT, {{6, -GEOM_PI}, {6.2f, 0}, {6, GEOM_PI}}, 0};
    const std::vector<LineSpec> specs{square, diamond, far, end, square};
    std::vector<CutPath> lines(specs.size());
    for (size_t k = 0; k < specs.size(); ++k)
        fill(lines[k], t, specs[k]);
    const int n = static_cast<int>(lines.size());
    const ShapeParams* shape = t.joint.shape(0);
    const PointClassifier classifier(shape, lines.data(), n);
    // A point and the same ordinate a whole turn on: one ordinate on the
    // template, asked for by two points.
    const std::vector<float> ordinates{1.0f, 0.5f, -1.5f, 1.25f, -GEOM_PI, GEOM_PI, 1.0f + GEOM_TWO_PI, -0.0f, 0.0f};
    const float circumferences[] = {GEOM_TWO_PI, 3.0f};
    int cut = 0, near = 0, cases = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const float y : ordinates)
            for (int skip = n - 1; skip >= -1; --skip)
                for (const float c : circumferences)
                    for (float x = 6.75f; x > 0.0f; x -= 0.5f) {
                        CutPoint p;
                        p.x = x;
                        p.y = y;
                        const bool withDistance = (pass + skip + static_cast<int>(x)) % 2 == 0;
                        float d0 = -1, d1 = -1;
                        const int a = model3d_classifypoint(shape, lines.data(), n, &p, skip, "in", c, 0,
                                                            withDistance ? &d0 : nullptr);
                        const int b = classifier.classify(&p, skip, c, withDistance ? &d1 : nullptr);
                        ASSERT_EQ(a, b) << "skip " << skip << " at " << x << "," << y << " pass " << pass;
                        ASSERT_EQ(std::memcmp(&d0, &d1, sizeof(float)), 0) << "skip " << skip << " at " << x << "," << y;
                        cut += a & CLASSIFY_INSIDE;
                        near += (a & CLASSIFY_NEAREST) ? 1 : 0;
                        ++cases;
                    }
    EXPECT_GT(cut, cases / 10);
    EXPECT_LT(cut, cases - cases / 10);
    EXPECT_GT(near, cases / 10);

    // Far more ordinates than the classifier keeps, asked twice over: the
    // ones that took another's place answer for themselves.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 12000; ++i) {
            CutPoint p;
            p.x = 1.25f + 0.0001f * static_cast<float>(i % 7);
            p.y = -3.0f + 0.0005f * static_cast<float>(i);
            const int skip = (i + pass) % 3 - 1;
            float d0 = -1, d1 = -1;
            const int a = model3d_classifypoint(shape, lines.data(), n, &p, skip, "in", GEOM_TWO_PI, 0, &d0);
            const int b = classifier.classify(&p, skip, GEOM_TWO_PI, &d1);
            ASSERT_EQ(a, b) << "skip " << skip << " at " << p.x << "," << p.y << " pass " << pass;
            ASSERT_EQ(std::memcmp(&d0, &d1, sizeof(float)), 0) << "skip " << skip << " at " << p.y;
        }
}

}  // namespace
