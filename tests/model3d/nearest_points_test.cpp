// The nearest template point of a cone's or a pipe's line to a template
// point, each line point first turned within half a turn of it: the same
// index as turning and measuring every point, for lines once round, spread
// along the surface or held a turn on, and points all over the template and
// beyond; and the index of one line sorted by x, asked the same. The
// nearest point to a point or a line, and by parameter round the turn.
#include "model3d/nearest_points.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "support/geometry/line_joint.h"

namespace {

CutPoint onCone(const ShapeParams& S, float axial, float angle, float turns)
{
    CutPoint p, f;
    S.makePoint(&p, S.radius1, axial, angle);
    p.angle = angle;
    S.toFlat(&p, &f);
    S.rotate(&f, turns * GEOM_TWO_PI);
    return f;
}

// Every point turned near q and measured; the first of the least wins.
int everyPointTurned(const CutPath& line, const ShapeParams& S, const CutPoint& q)
{
    int best = NEAREST_NONE;
    float bestDistance = 1e8f;
    for (int i = 0; i + 1 < line.count(); ++i) {
        CutPoint w = *line.at(i);
        S.wrapNear(&w, &q);
        const float d = std::sqrt((w.x - q.x) * (w.x - q.x) + (w.y - q.y) * (w.y - q.y) + (w.z - q.z) * (w.z - q.z));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

TEST(NearestMappedPoint, OnAConeOrAPipeEqualsTurningEveryPoint)
{
    for (const LineComponent& c :
         {cone_component(4.0f, 2.0f, 5.0f), cone_component(1.0f, 3.0f, 0.5f), cone_component(2.0f, 2.0f, 3.0f),
          pipes(1, 2.0f)[0]}) {
        LineJoint t({c});
        const ShapeParams& S = *t.joint.shape(0);
        const float L = S.length > 0.0f ? S.length : 4.0f;  // a pipe's lines span a length of their own
        std::vector<std::vector<CutPoint>> lines(3);
        for (int i = 0; i <= 60; ++i) {
            const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / 60.0f;
            lines[0].push_back(onCone(S, 0.3f * L, a, 0.0f));
            lines[1].push_back(onCone(S, L * (0.5f + 0.6f * std::sin(5.0f * a)), a, 0.0f));
            lines[2].push_back(onCone(S, 0.7f * L, a, i > 40 ? 1.0f : 0.0f));
        }
        int checked = 0;
        for (const std::vector<CutPoint>& points : lines) {
            CutPath line;
            line.joint = &t.joint;
            line.component = 0;
            for (const CutPoint& p : points)
                line.push(&p);
            const MappedNearestIndex index(line);
            int last = -1;
            for (int i = 0; i <= 24; ++i)
                for (int j = 0; j < 36; ++j) {
                    const CutPoint q = onCone(S, L * (-0.5f + 2.0f * static_cast<float>(i) / 24.0f),
                                              -GEOM_PI + GEOM_TWO_PI * (static_cast<float>(j) + 0.3f) / 36.0f,
                                              j % 7 == 0 ? -1.0f : 0.0f);
                    ASSERT_EQ(model3d_nearestmappedpoint(&line, &q), everyPointTurned(line, S, q))
                        << i << " " << j;
                    const int expected = everyPointTurned(line, S, q);
                    ASSERT_EQ(index.nearest(q), expected) << i << " " << j;
                    // A hint (the last answer, the first point, the one
                    // opposite, the closing repeat, none, out of range)
                    // changes no answer.
                    for (const int hint : {last, 0, 30, line.count() - 1, line.count() + 3, NEAREST_NONE})
                        ASSERT_EQ(index.nearest(q, hint), expected) << i << " " << j << " hint " << hint;
                    last = expected;
                    ++checked;
                }
        }
        EXPECT_EQ(checked, 3 * 25 * 36);
    }
}

// The index answers as measuring every point in order: the first of equal
// distances (repeated points, a closed line's repeat left out), far and
// near questions, a point with no coordinates, and lines of NaN points or
// of fewer than two points; a long saddle ring of many boxes, with runs of
// points at one place, asked from all round it. Nearest to a line through
// each question the same, along directions of every slant, none and NaN.
// A hint of where to start (the last answer, a later twin, a far point,
// the closing repeat, none, out of range) changes no answer.
TEST(NearestPointIndex, AnswersAsMeasuringEveryPointInOrder)
{
    CutPath loop;
    for (int i = 0; i <= 60; ++i) {
        const float a = GEOM_TWO_PI * static_cast<float>(i % 60) / 60.0f;
        loop.pushXYZ(3.0f * std::cos(a), 1.5f * std::sin(a), 0.2f * std::sin(3.0f * a), 0, 0, 0, 0);
    }
    loop.pushXYZ(3.0f, 0.0f, 0.0f, 0, 0, 0, 0);  // twin of point 0, after it
    loop.push(loop.at(0));                        // the closing repeat
    CutPath withNaN;
    withNaN.copyFrom(&loop);
    withNaN.at(7)->x = NAN;
    withNaN.at(9)->y = NAN;
    CutPath one, none;
    one.pushXYZ(1, 1, 1, 0, 0, 0, 0);
    CutPath saddle;
    for (int i = 0; i <= 2000; ++i) {
        const int k = i % 2000 < 40 ? 0 : i;  // a run of one point
        const float b = GEOM_TWO_PI * static_cast<float>(k % 2000) / 2000.0f;
        saddle.pushXYZ(4.0f * std::cos(b), 4.0f * std::sin(b), 0.8f * std::cos(2.0f * b), 0, 0, 0, 0);
    }

    std::vector<CutPoint> questions;
    for (int i = -8; i <= 8; ++i)
        for (int j = -4; j <= 4; ++j)
            questions.push_back(CutPoint{0.5f * i, 0.5f * j, 0.1f * (i % 3), 0, 0, 0, 0});
    questions.push_back(*loop.at(0));
    questions.push_back(CutPoint{3.001f, 0, 0, 0, 0, 0, 0});  // both twins met from above
    questions.push_back(*loop.at(30));
    questions.push_back(CutPoint{1e6f, -1e6f, 0, 0, 0, 0, 0});
    questions.push_back(CutPoint{NAN, 0, 0, 0, 0, 0, 0});

    for (int i = 0; i < 400; ++i) {
        const float a = 0.0157f * static_cast<float>(i);
        const float r = 3.5f + 0.0025f * static_cast<float>(i);
        questions.push_back(CutPoint{r * std::cos(a), r * std::sin(a), 0.9f * std::cos(2.0f * a) - 0.1f, 0, 0, 0, 0});
    }
    questions.push_back(*saddle.at(0));
    questions.push_back(*saddle.at(1000));

    const CutPoint directions[] = {{0, 0, 1, 0, 0, 0, 0},      {1, 0, 0, 0, 0, 0, 0}, {0.3f, -0.8f, 2.0f, 0, 0, 0, 0},
                                   {-5.0f, 1.0f, 0.5f, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {NAN, 0, 1, 0, 0, 0, 0},
                                   {1e-3f, 1e-3f, 0, 0, 0, 0, 0}};
    for (const CutPath* line : {&loop, &withNaN, &one, &none, &saddle}) {
        const NearestPointIndex index(*line);
        int last = -1;
        for (const CutPoint& q : questions) {
            const int expected = model3d_nearestpoint(line, &q);
            for (const int hint : {-1, last, 61, 30, 1500, line->count() - 1, line->count() + 5, NEAREST_NONE})
                EXPECT_EQ(index.nearest(q, hint), expected) << q.x << " " << q.y << " " << q.z << " hint " << hint;
            last = expected;
            for (const CutPoint& dir : directions) {
                const int onLine = model3d_nearestoffsetpoint(line, &dir, &q);
                for (const int hint : {-1, last, 61, 1500, line->count() - 1})
                    EXPECT_EQ(index.nearestToLine(q, dir, hint), onLine)
                        << q.x << " " << q.y << " " << q.z << " along " << dir.x << " " << dir.y << " " << dir.z
                        << " hint " << hint;
            }
        }
    }
    const NearestPointIndex index(loop);
    EXPECT_EQ(index.nearest(CutPoint{3.0f, 0.0f, 0.0f, 0, 0, 0, 0}), 0) << "the first of equal points";
}

// The point of a line whose parameter lies nearest an angle round the turn,
// from the index as from measuring every point: lines of parameters evenly
// round, in a run at one value, twins (ties, the first wins), at the seam's
// +-pi, a turn or two out, with points of no parameter (the -9999 mark, NaN,
// infinity, far out) among them, of one point and of none; asked at every
// parameter, between them, at the seam, turns away and at no angle.
TEST(ParamNearestIndex, AnswersAsMeasuringEveryPoint)
{
    const auto lineOf = [](const std::vector<float>& params) {
        auto line = std::make_unique<CutPath>();
        for (const float v : params)
            line->pushXYZ(0, 0, 0, v, 0, 0, 0);
        return line;
    };
    std::vector<float> even, turns, seam, marked;
    for (int i = 0; i <= 72; ++i)
        even.push_back(-GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / 72.0f);
    for (int i = 0; i < 50; ++i)
        turns.push_back(0.37f * static_cast<float>(i) - 9.0f);  // some three turns round
    seam = {GEOM_PI, -GEOM_PI, 3.0f, -3.0f, GEOM_PI, 0.0f, -GEOM_PI};
    marked = even;
    marked[3] = CUTPOINT_NONE;
    marked[10] = NAN;
    marked[20] = INFINITY;
    marked[30] = 1e6f;
    marked[40] = -70.0f;
    const std::vector<float> run(30, 0.5f);
    const std::vector<float> twins = {1.0f, -1.0f, 1.0f, 1.0f + GEOM_TWO_PI, -1.0f, 2.0f, -2.0f, 2.0f};
    const std::vector<float> one = {0.25f};
    const std::vector<std::pair<const char*, std::vector<float>>> cases = {
        {"even", even}, {"turns", turns}, {"seam", seam}, {"marked", marked},
        {"run", run},   {"twins", twins}, {"one", one},   {"none", {}},
    };

    std::vector<float> angles = {0.0f, -0.0f, GEOM_PI, -GEOM_PI, 1.0f, -1.0f, 1.5f, 0.5f, 2.0f, 1e7f,
                                 -1e7f, NAN, INFINITY, -INFINITY, CUTPOINT_NONE};
    for (int i = -400; i <= 400; ++i)
        angles.push_back(0.0237f * static_cast<float>(i));
    for (const auto& [name, params] : cases) {
        const auto line = lineOf(params);
        for (const float v : params)
            for (const float d : {0.0f, 1e-6f, -1e-6f, GEOM_TWO_PI, -GEOM_TWO_PI})
                angles.push_back(v + d);
        const ParamNearestIndex index(*line);
        for (const float a : angles)
            EXPECT_EQ(index.nearest(a), line->nearestParam(a)) << name << " at " << a;
    }
    // The first of twins wins, wherever the walk meets them.
    const auto twinLine = lineOf(twins);
    EXPECT_EQ(ParamNearestIndex(*twinLine).nearest(1.0f), 0);
    EXPECT_EQ(ParamNearestIndex(*twinLine).nearest(-2.0f), 6);
}

// The nearest point to a line of nearly one direction, from the points seen
// down that direction, as from measuring every point: a saddle ring round a
// slanted pipe with twins and a run at one place, asked along the
// direction, against it, a hair off it (the index answers) and far off it,
// along no direction or a NaN one (it leaves the question to others), with
// every hint; a path with a NaN point, of one point or none, is left too.
TEST(AlongNearestIndex, AnswersAsMeasuringEveryPoint)
{
    const CutPoint axis{0.3f, 0.4f, 0.866f, 0, 0, 0, 0};
    // Two axes across the pipe, to place points round it.
    const CutPoint a{0.8f, -0.6f, 0.0f, 0, 0, 0, 0};
    const CutPoint b{axis.y * a.z - axis.z * a.y, axis.z * a.x - axis.x * a.z, axis.x * a.y - axis.y * a.x, 0, 0, 0, 0};
    const auto round = [&](float angle, float along, float radius) {
        const float c = radius * std::cos(angle), s = radius * std::sin(angle);
        return CutPoint{1.0f + c * a.x + s * b.x + along * axis.x, -2.0f + c * a.y + s * b.y + along * axis.y,
                        0.5f + c * a.z + s * b.z + along * axis.z, 0, 0, 0, 0};
    };
    CutPath saddle;
    for (int i = 0; i <= 900; ++i) {
        const int k = i % 900 < 30 ? 0 : i % 900;  // a run of one point
        const float t = GEOM_TWO_PI * static_cast<float>(k) / 900.0f;
        const CutPoint q = round(t, 3.0f * std::cos(2.0f * t), 2.0f);
        saddle.push(&q);
    }
    saddle.insertAt(450, saddle.at(449));  // twins
    CutPath withNaN, one, none;
    withNaN.copyFrom(&saddle);
    withNaN.at(17)->y = NAN;
    one.push(saddle.at(5));

    const auto scaled = [](const CutPoint& d, float s) { return CutPoint{s * d.x, s * d.y, s * d.z, 0, 0, 0, 0}; };
    const CutPoint hair{axis.x + 8e-4f, axis.y - 3e-4f, axis.z, 0, 0, 0, 0};  // just within what it answers
    const CutPoint tilted{axis.x + 0.2f, axis.y, axis.z, 0, 0, 0, 0};
    const struct {
        const char* name;
        CutPoint dir;
        bool answers;
    } lines[] = {
        {"along", axis, true},
        {"against, longer", scaled(axis, -5.0f), true},
        {"short", scaled(axis, 1e-3f), true},
        {"a hair off", hair, true},
        {"far off", tilted, false},
        {"no direction", CutPoint{0, 0, 0, 0, 0, 0, 0}, false},
        {"NaN", CutPoint{NAN, 0, 1, 0, 0, 0, 0}, false},
    };
    std::vector<CutPoint> from;
    for (int i = 0; i < 240; ++i) {
        const float t = 0.0263f * static_cast<float>(i);
        from.push_back(round(t, 0.7f * static_cast<float>(i % 7) - 2.0f, 2.0f - 0.004f * static_cast<float>(i % 50)));
    }
    from.push_back(*saddle.at(449));         // on both twins
    from.push_back(*saddle.at(0));           // on the run
    from.push_back(CutPoint{1.0f, -2.0f, 0.5f, 0, 0, 0, 0});  // on the axis: every point alike far
    from.push_back(CutPoint{NAN, 0, 0, 0, 0, 0, 0});

    const AlongNearestIndex index(saddle, axis);
    int last = -1;
    for (const CutPoint& p : from)
        for (const auto& line : lines) {
            const int expected = model3d_nearestoffsetpoint(&saddle, &line.dir, &p);
            for (const int hint : {-1, last, 449, 450, 700, saddle.count() - 1, saddle.count() + 3}) {
                int found = -7;
                const bool answered = index.nearestToLine(p, line.dir, hint, &found);
                if (!std::isfinite(p.x)) {
                    EXPECT_FALSE(answered);
                    continue;
                }
                EXPECT_EQ(answered, line.answers) << line.name;
                if (answered)
                    EXPECT_EQ(found, expected) << line.name << " from " << p.x << " " << p.y << " " << p.z
                                               << " hint " << hint;
                else
                    EXPECT_EQ(found, -7) << line.name;
            }
            if (line.answers)
                last = expected;
        }
    int found = -7;
    EXPECT_EQ(index.nearestToLine(*saddle.at(449), axis, -1, &found), true);
    EXPECT_EQ(found, 449) << "the first of twins";
    // Two runs along the pipe, one a hair farther across it but longer: a
    // line a hair off the pipe's direction comes nearest to the longer one's
    // end, which the view down the pipe alone would pass over.
    CutPath runs;
    for (int i = 0; i < 20; ++i)
        runs.pushXYZ(0.0f, 0.0f, -2.0f + 0.2f * static_cast<float>(i), 0, 0, 0, 0);
    for (int i = 0; i < 20; ++i)
        runs.pushXYZ(1e-4f, 0.0f, -5.0f + 0.5f * static_cast<float>(i), 0, 0, 0, 0);
    runs.push(runs.at(0));
    const CutPoint down{0, 0, 1, 0, 0, 0, 0}, offDown{8e-4f, 0, 1, 0, 0, 0, 0};
    const CutPoint side{-1.0f, 0, 0, 0, 0, 0, 0};
    const AlongNearestIndex runsIndex(runs, down);
    ASSERT_EQ(model3d_nearestoffsetpoint(&runs, &offDown, &side), 39);
    for (const int hint : {-1, 0, 19})
        EXPECT_TRUE(runsIndex.nearestToLine(side, offDown, hint, &found) && found == 39) << "hint " << hint;
    for (const CutPath* left : {&withNaN, &one, &none})
        EXPECT_FALSE(AlongNearestIndex(*left, axis).nearestToLine(from[0], axis, -1, &found));
    EXPECT_FALSE(AlongNearestIndex(saddle, CutPoint{0, 0, 0, 0, 0, 0, 0}).nearestToLine(from[0], axis, -1, &found));
}

// On a pipe the first of equal distances wins from the index too: a point
// repeated, and again a whole turn on, among a ring of many boxes, asked
// at the twins and between them from both sides of the seam.
TEST(NearestMappedPoint, TwinsOnAPipeGoToTheFirst)
{
    LineJoint t({pipes(1, 2.0f)[0]});
    const ShapeParams& S = *t.joint.shape(0);
    const float turn = GEOM_TWO_PI * S.radius1;
    CutPath line;
    line.joint = &t.joint;
    line.component = 0;
    for (int i = 0; i <= 200; ++i) {
        const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / 200.0f;
        line.pushXYZ(1.0f + 0.5f * std::sin(3.0f * a), S.radius1 * a, 0.0f, 0, 0, a, 0);
    }
    const CutPoint twin = *line.at(120);
    line.insertAt(150, &twin);
    CutPoint turned = twin;
    turned.y += turn;
    turned.angle += GEOM_TWO_PI;
    line.insertAt(170, &turned);
    const MappedNearestIndex index(line);
    std::vector<CutPoint> questions = {twin, turned, *line.at(0), *line.at(100)};
    for (const float dy : {-0.3f, 0.3f, turn - 0.01f, 0.01f - turn}) {
        CutPoint q = twin;
        q.y += dy;
        questions.push_back(q);
    }
    for (const CutPoint& q : questions) {
        const int expected = everyPointTurned(line, S, q);
        for (const int hint : {-1, 150, 170, 120})
            EXPECT_EQ(index.nearest(q, hint), expected) << q.y << " hint " << hint;
    }
    EXPECT_EQ(index.nearest(twin, 170), 120);
}
