// The segments a line's reach leaves for an ordinate give exactly what the
// walk over every segment gives, for lines that wrap, run along ordinates,
// meet the seam, span several turns or hold values that are not finite;
// and the reach leaves few segments where the line is far from the ordinate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/ordinate_reach.h"
#include "support/geometry/line_joint.h"

namespace {

using Corners = std::vector<std::pair<float, float>>;

void fill(CutPath& line, const Corners& corners)
{
    line.clear();
    for (const auto& [x, y] : corners)
        line.pushXYZ(x, y, 0.0f, 0.0f, 1.0f, y, 0);
}

void expectSameWith(const CutPath& line, const OrdinateReach& reach, CutPath& seed, float pos)
{
    CutPath full, within;
    for (CutPath* o : {&full, &within}) {
        o->joint = seed.joint;
        o->component = seed.component;
        o->kind = PM_ENDCUT;
        o->circumference = 1.0f;
        for (const CutPoint* p : seed.points)
            o->push(p);
    }
    const int a = line.ordinateCrossings(&full, pos, 3, 0);
    const int b = ordinate_crossings_within(line, reach, &within, pos, 3, 0);
    ASSERT_EQ(a, b) << pos;
    EXPECT_EQ(full.kind, within.kind);
    EXPECT_EQ(std::memcmp(&full.circumference, &within.circumference, sizeof(float)), 0);
    ASSERT_EQ(full.count(), within.count()) << pos;
    for (int k = 0; k < full.count(); ++k)
        EXPECT_EQ(std::memcmp(full.points[static_cast<size_t>(k)], within.points[static_cast<size_t>(k)],
                              sizeof(CutPoint)),
                  0)
            << pos << " record " << k;
}

// Every output of the two calls, field by field, bit for bit, with the
// whole reach and with the one kept for pipes only (which walks every
// segment of a line on a cone).
void expectSame(const CutPath& line, CutPath& seed, float pos)
{
    for (const OrdinateReach& reach : {OrdinateReach(line), OrdinateReach::onPipe(line)})
        expectSameWith(line, reach, seed, pos);
}

// The line as each kind of cut, against an empty store and one that already
// holds a record, at every position.
void expectSameAtEvery(CutPath& line, const std::vector<float>& positions)
{
    for (const int kind : {PM_HOLECUT, PM_ENDCUT, PM_PLUGCUT}) {
        line.kind = kind;
        for (const bool seeded : {false, true}) {
            CutPath seed;
            seed.joint = line.joint;
            if (seeded)
                seed.pushXYZ(9.0f, 0.5f, 1.0f, 7.0f, 0, 0, 0);
            for (const float pos : positions)
                expectSame(line, seed, pos);
        }
    }
}

TEST(OrdinateReach, LeftSegmentsGiveWhatEverySegmentGives)
{
    LineJoint t(pipes(1, 1.0f));
    const float U = GEOM_PI;
    std::vector<std::pair<std::string, Corners>> lines;
    // A hole with edges along the axis, refined, and a point on the seam.
    lines.push_back({"rectangle", {{4, 0.5f}, {5, 0.5f}, {6, 0.5f}, {6, 1.5f}, {4, 1.5f}, {4, 0.5f}}});
    lines.push_back({"seam", {{1, U - 0.2f}, {2, U}, {3, -U + 0.3f}, {2, -U + 0.1f}, {1, U - 0.2f}}});
    // Once round the pipe, and a line several turns along.
    Corners round, turns;
    for (int i = 0; i <= 40; ++i) {
        const float y = -U + 2.0f * U * static_cast<float>(i) / 40.0f;
        round.push_back({0.3f * std::cos(3.0f * y), y});
        turns.push_back({0.1f * static_cast<float>(i), 3.0f * y});
    }
    lines.push_back({"round", round});
    lines.push_back({"turns", turns});
    lines.push_back({"not finite", {{0, 0}, {1, std::nanf("")}, {2, 1e30f}, {3, 0.5f}, {0, 0}}});
    lines.push_back({"touch", {{0, 0}, {1, 1}, {2, 0}, {1, -1}, {0, 0}}});
    std::vector<float> ordinates{0.5f, 1.5f, 1.0f, 0.0f, -1.0f, U, -U, U - 0.2f, -U + 0.3f, 1e30f,
                                 std::numeric_limits<float>::infinity(), std::nanf("")};
    for (int i = -80; i <= 80; ++i)
        ordinates.push_back(0.05f * static_cast<float>(i));
    for (const auto& [name, corners] : lines) {
        SCOPED_TRACE(name);
        CutPath line;
        line.joint = &t.joint;
        fill(line, corners);
        expectSameAtEvery(line, ordinates);
    }
}

// On a cone the ordinates are angles round the axis: lines once round the
// seam, turned a turn or more on, with a vertex on an ordinate, held in
// part beyond a turn or not finite give what the walk over every segment
// gives.
TEST(OrdinateReach, OnAConeLeftSegmentsGiveWhatEverySegmentGives)
{
    LineJoint t({cone_component(4.0f, 2.0f, 5.0f)});
    const ShapeParams* S = t.joint.shape(0);
    const float U = GEOM_PI;
    // A point of the cone's surface at axial z and angle a, on the template
    // and then turned by whole turns.
    const auto at = [S](float z, float a, float turns) {
        CutPoint p, f;
        S->makePoint(&p, S->radius1, z, a);
        p.angle = a;
        S->toFlat(&p, &f);
        S->rotate(&f, turns * GEOM_TWO_PI);
        return f;
    };
    std::vector<std::pair<std::string, std::vector<CutPoint>>> lines;
    std::vector<CutPoint> round, wavy, turned, hole;
    for (int i = 0; i <= 48; ++i) {
        const float a = -U + 2.0f * U * static_cast<float>(i) / 48.0f;
        round.push_back(at(0.5f, a, 0.0f));
        wavy.push_back(at(1.0f + 0.5f * std::sin(3.0f * a), a, 0.0f));
        turned.push_back(at(2.0f, a, i > 30 ? 1.0f : (i < 6 ? -2.0f : 0.0f)));
    }
    for (const float a : {0.5f, 0.7f, 1.2f, 1.2f, 0.7f, 0.5f})
        hole.push_back(at(hole.size() < 3 ? 1.0f : 2.0f, a, 0.0f));
    hole.push_back(hole.front());
    std::vector<CutPoint> odd = round;
    odd[10].angle = std::nanf("");
    odd[20].angle = 1e30f;
    odd[30].angle = 70.0f;
    lines.push_back({"round", round});
    lines.push_back({"wavy", wavy});
    lines.push_back({"turned", turned});
    lines.push_back({"hole", hole});
    lines.push_back({"not finite", odd});
    std::vector<float> angles{0.0f, U, -U, 0.5f, 0.7f, 1.2f, round[7].angle, wavy[11].angle, turned[33].angle,
                              70.0f, 1e30f, std::nanf("")};
    for (int i = -70; i <= 70; ++i)
        angles.push_back(0.05f * static_cast<float>(i));
    for (const auto& [name, points] : lines) {
        SCOPED_TRACE(name);
        CutPath line;
        line.joint = &t.joint;
        for (const CutPoint& p : points)
            line.push(&p);
        std::vector<float> positions;
        for (const float a : angles)
            positions.push_back(a * S->radius1);
        expectSameAtEvery(line, positions);
    }
    // The reach leaves few of a round line's segments for one ordinate.
    std::vector<int> left;
    CutPath line;
    for (const CutPoint& p : round)
        line.push(&p);
    ASSERT_TRUE(OrdinateReach(line).coneCandidates(0.3f, 1e-3f, &left));
    EXPECT_LE(left.size(), 3u);
    EXPECT_FALSE(OrdinateReach::onPipe(line).coneCandidates(0.3f, 1e-3f, &left));
}

TEST(OrdinateReach, FarOrdinatesLeaveOnlyTheWidestSegments)
{
    CutPath line;
    fill(line, {{4, 0.5f}, {6, 0.5f}, {6, 1.5f}, {4, 1.5f}, {4, 0.5f}});
    const OrdinateReach reach(line);
    EXPECT_EQ(reach.segments(), 4);
    std::vector<int> left;
    const float turn = GEOM_TWO_PI;
    ASSERT_TRUE(reach.candidates(-2.0f, turn, 1e-4f, &left));
    EXPECT_TRUE(left.empty());
    ASSERT_TRUE(reach.candidates(1.0f + turn, turn, 1e-4f, &left));  // a turn on: the two sides
    EXPECT_EQ(left, (std::vector<int>{2, 4}));
    ASSERT_TRUE(reach.candidates(0.5f, turn, 1e-4f, &left));  // along the edge: it and both sides
    EXPECT_EQ(left, (std::vector<int>{1, 2, 4}));
    ASSERT_TRUE(OrdinateReach::onPipe(line).candidates(0.5f, turn, 1e-4f, &left));
    EXPECT_EQ(left, (std::vector<int>{1, 2, 4}));
    EXPECT_FALSE(reach.candidates(std::nanf(""), turn, 1e-4f, &left));
    // On a pipe too thin for the line, every segment is a wide one.
    ASSERT_TRUE(reach.candidates(-2.0f, 1.0f, 1e-4f, &left));
    EXPECT_EQ(left, (std::vector<int>{2, 4}));
}

// An ordinate said to pass a line by is one the segments' lookup leaves
// no segment for, with every margin it is asked with: ordinates a float
// step either side of where the line's span (with the margin) starts and
// ends, a turn on and back, and between; on pipes thin and wide for the
// line, with a wide segment or one not finite. Where the lookup leaves a
// segment, the ordinate never passes by.
TEST(OrdinateReach, OrdinatesPassingByLeaveNoSegment)
{
    const float U = GEOM_PI;
    const std::vector<std::pair<std::string, Corners>> lines{
        {"rectangle", {{4, 0.5f}, {6, 0.5f}, {6, 1.5f}, {4, 1.5f}, {4, 0.5f}}},
        {"seam", {{1, U - 0.2f}, {2, U}, {3, -U + 0.3f}, {2, -U + 0.1f}, {1, U - 0.2f}}},
        {"thin", {{0, -0.25f}, {1, 0.0f}, {2, 0.25f}, {1, 0.0f}, {0, -0.25f}}},
        {"not finite", {{0, 0}, {1, std::nanf("")}, {2, 0.5f}, {0, 0}}},
    };
    int passed = 0, left = 0;
    for (const auto& [name, corners] : lines) {
        SCOPED_TRACE(name);
        CutPath line;
        fill(line, corners);
        const OrdinateReach reach(line);
        float low = INFINITY, high = -INFINITY;
        for (const auto& c : corners)
            if (std::isfinite(c.second)) {
                low = std::fmin(low, c.second);
                high = std::fmax(high, c.second);
            }
        for (const float turn : {GEOM_TWO_PI, 1.0f, 3.0f, 100.0f}) {
            const float tol = turn / 500000.0f;
            const std::vector<float> margins{0.0f, 8.0f * tol, turn / 50000.0f};
            std::vector<float> ordinates;
            for (const float m : margins)
                for (const float edge : {low - m, high + m})
                    for (const float shift : {0.0f, turn, -turn}) {
                        const float at = edge + shift;
                        ordinates.insert(ordinates.end(), {at, std::nextafter(at, -INFINITY),
                                                           std::nextafter(at, INFINITY)});
                    }
            for (int i = -60; i <= 60; ++i)
                ordinates.push_back(0.1f * static_cast<float>(i));
            for (const float pos : ordinates) {
                const bool passes = reach.passesBy(pos, turn);
                bool any = false;
                for (const float m : margins) {
                    std::vector<int> segments{99};
                    const bool known = reach.candidates(pos, turn, m, &segments);
                    if (passes) {
                        ASSERT_TRUE(known) << pos << " turn " << turn << " margin " << m;
                        ASSERT_TRUE(segments.empty()) << pos << " turn " << turn << " margin " << m;
                    }
                    any = any || !known || !segments.empty();
                }
                passed += passes ? 1 : 0;
                left += any ? 1 : 0;
            }
        }
    }
    // Both answers are given often.
    EXPECT_GT(passed, 200);
    EXPECT_GT(left, 200);
}

// The spans are filed in equal cells over the line's span, and those over
// many cells kept beside them: what the lookup keeps is what a scan of every
// span keeps (a wide span, or one within the margin of the ordinate moved by
// some whole turn), for spans whose ends lie on the cells' ends, a float
// step either side of them, many at one place or all at one point, one far
// off so the cells are wide, long ones among short ones, a few spans one of
// which is wide, spans over several turns; ordinates at each end, a float
// step either side and between, with margins that reach into the next cells.
TEST(OrdinateReach, SpansLookedUpInTheirCellsGiveWhatAScanOfAllGives)
{
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> spans;  // low, high
    };
    std::vector<std::pair<float, float>> onSteps, offSteps, atOnePlace, oneFar, atOnePoint, longAmongShort,
        severalTurns;
    for (int i = 0; i < 40; ++i) {
        const float low = 0.05f * static_cast<float>(i);
        onSteps.push_back({low, low + 0.03f});
        const float off = i % 2 ? std::nextafter(low, 10.0f) : std::nextafter(low, -10.0f);
        offSteps.push_back({off, off + 0.08f});
        atOnePlace.push_back({i < 30 ? 0.5f : low, (i < 30 ? 0.5f : low) + 0.01f * static_cast<float>(i % 5)});
        oneFar.push_back({i == 39 ? 1.9f : 0.001f * static_cast<float>(i), (i == 39 ? 1.9f : 0.001f * static_cast<float>(i)) + 0.002f});
        atOnePoint.push_back({0.5f, 0.5f});
        const float longLow = 0.05f * static_cast<float>(i % 3);
        longAmongShort.push_back(i % 5 == 0 ? std::pair{longLow, longLow + 1.9f} : std::pair{low, low + 0.02f});
        severalTurns.push_back({0.4f * static_cast<float>(i) - 8.0f, 0.4f * static_cast<float>(i) - 7.7f});
    }
    const Case cases[] = {
        {"low ends on the cells' ends", onSteps},
        {"a float step off the cells' ends", offSteps},
        {"many at one place", atOnePlace},
        {"one far off", oneFar},
        {"all at one point", atOnePoint},
        {"long among short", longAmongShort},
        {"a few, one wide", {{0.0f, 2.5f}, {2.5f, 2.6f}, {2.6f, 2.7f}}},
        {"several turns", severalTurns},
    };
    const float turn = 6.0f;
    const float narrow = turn / 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrdinateReach::Spans spans;
        for (size_t i = 0; i < c.spans.size(); ++i)
            spans.add({c.spans[i].first, c.spans[i].second, static_cast<int>(i) + 1}, true);
        spans.index();
        std::vector<float> ordinates;
        for (const auto& [low, high] : c.spans)
            for (const float v : {low, high, std::nextafter(low, -10.0f), std::nextafter(low, 10.0f),
                                  std::nextafter(high, -10.0f), std::nextafter(high, 10.0f), low + turn})
                ordinates.push_back(v);
        for (int i = -10; i <= 50; ++i)
            ordinates.push_back(0.0437f * static_cast<float>(i));
        for (const float margin : {0.0f, 1e-4f, 0.02f, 0.3f})
            for (const float pos : ordinates) {
                std::vector<int> got;
                ASSERT_TRUE(spans.candidates(pos, turn, margin, narrow, &got)) << pos;
                std::vector<int> want;
                for (size_t i = 0; i < c.spans.size(); ++i) {
                    const auto [low, high] = c.spans[i];
                    if (!(high - low < narrow)) {
                        want.push_back(static_cast<int>(i) + 1);
                        continue;
                    }
                    for (int k = -3; k <= 3; ++k) {
                        const double t = pos + k * double(turn);
                        if (double(low) <= t + margin && double(high) + margin >= t) {
                            want.push_back(static_cast<int>(i) + 1);
                            break;
                        }
                    }
                }
                EXPECT_EQ(got, want) << "at " << pos << " margin " << margin;
            }
    }
}

}  // namespace
