// Ordinate records of a layout: the copied lines, their ranges, spacings and
// positions, the reference chosen by "MeasureFrom", and the end extremes.
#include "print/print_paths.h"

#include "app/joint/joint_window.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "ordinate_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

float flat(float) { return 3.0f; }

int messagesWith(LayoutOn& l, const char* text)
{
    int n = 0;
    for (const Message& m : l.test.joint.messages.messages)
        n += m.text == text;
    return n;
}

// The list begins at the range start, ends at the range end, and between
// them holds the regular positions first + k * spacing in increasing order.
void expectRegularList(const OrdinateRecord& r, float start, float end)
{
    ASSERT_GE(r.positions.size(), 2u);
    EXPECT_EQ(static_cast<size_t>(r.count), r.positions.size());
    EXPECT_NEAR(r.positions.front(), start, 1e-4);
    EXPECT_NEAR(r.positions.back(), end, 1e-4);
    for (size_t j = 1; j + 1 < r.positions.size(); ++j) {
        const float k = (r.positions[j] - r.first) / r.spacing;
        EXPECT_NEAR(k, std::round(k), 1e-3) << j;
        EXPECT_GT(r.positions[j], r.positions[j - 1]) << j;
        EXPECT_GE(r.positions[j] - start, 0.01f - 1e-6f);
        EXPECT_GE(end - r.positions[j], 0.01f - 1e-6f);
    }
}

}  // namespace

TEST(PrintPaths, WorkedExampleInchesOnAPipe)
{
    LayoutOn l(pipePart(2), "in", measure("zero", "in", "1"));
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
    PrintPaths* pp = build(l);
    ASSERT_EQ(pp->records.size(), 1u);
    ASSERT_EQ(pp->lines.size(), 1u);
    const OrdinateRecord& r = pp->records[0];
    EXPECT_FLOAT_EQ(r.angleMin, -GEOM_PI);
    EXPECT_FLOAT_EQ(r.angleMax, GEOM_PI);
    EXPECT_FLOAT_EQ(r.spacing, 1);
    EXPECT_FLOAT_EQ(r.first, -6);
    ASSERT_EQ(r.positions.size(), 15u);
    EXPECT_NEAR(r.positions[0], -2 * M_PI, 1e-4);
    for (int k = 1; k <= 13; ++k)
        EXPECT_NEAR(r.positions[k], k - 7, 1e-5) << k;
    EXPECT_NEAR(r.positions[14], 2 * M_PI, 1e-4);
    EXPECT_EQ(r.reference, 0);
    EXPECT_EQ(r.base, 3);
    EXPECT_EQ(r.tip, 3);
}

TEST(PrintPaths, SpacingFollowsTheOrdinateUnits)
{
    struct Case {
        const char* jointUnits;
        const char* units;
        const char* value;
        float radius;
        double spacing;
    } cases[] = {
        {"in", "deg", "10", 2, 10 / 180.0001 * M_PI * 2},
        {"in", "mm", "25.4", 2, 1},
        {"mm", "in", "0.5", 30, 12.7},
        {"in", "points", "5", 1, M_PI / 2},
    };
    for (const Case& c : cases) {
        LayoutOn l(pipePart(c.radius), c.jointUnits, measure("zero", c.units, c.value));
        addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
        PrintPaths* pp = build(l);
        ASSERT_EQ(pp->records.size(), 1u) << c.units;
        const OrdinateRecord& r = pp->records[0];
        EXPECT_NEAR(r.spacing, c.spacing, 1e-4 * c.spacing) << c.units;
        expectRegularList(r, -GEOM_PI * c.radius, GEOM_PI * c.radius);
        EXPECT_EQ(messagesWith(l, "Too many oradinate lines: reduced to 2000."), 0);
    }
    // "points" 5 on radius 1: the regular positions at the ends are dropped.
    LayoutOn l(pipePart(1), "in", measure("zero", "points", "5"));
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
    const OrdinateRecord& r = build(l)->records.at(0);
    ASSERT_EQ(r.positions.size(), 5u);
    const double expected[] = {-M_PI, -M_PI / 2, 0, M_PI / 2, M_PI};
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(r.positions[j], expected[j], 1e-5) << j;
}

TEST(PrintPaths, TooManyLinesAreReducedOnceWithOneWarning)
{
    LayoutOn l(pipePart(2), "in", measure("zero", "in", "0.001"));
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
    addLine(l, 1, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
    PrintPaths* pp = build(l);
    ASSERT_EQ(pp->records.size(), 2u);
    for (const OrdinateRecord& r : pp->records) {
        EXPECT_NEAR(r.spacing, 4 * M_PI / 1999, 1e-6);
        EXPECT_LE(r.positions.size(), 2001u);
        EXPECT_GE(r.positions.size(), 1990u);  // positions within 0.01 of the ends are dropped
        expectRegularList(r, -2 * GEOM_PI, 2 * GEOM_PI);
    }
    EXPECT_EQ(messagesWith(l, "Too many oradinate lines: reduced to 2000."), 1);
    // The warning carries the part's warning code.
    for (const Message& m : l.test.joint.messages.messages)
        if (m.text == "Too many oradinate lines: reduced to 2000.") {
            EXPECT_EQ(m.code, 1 << 16);
        }

    LayoutOn many(pipePart(2), "in", measure("zero", "points", "5000"));
    addLine(many, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
    PrintPaths* mp = build(many);
    EXPECT_EQ(mp->measureValue, 2000);
    EXPECT_LE(mp->records.at(0).positions.size(), 2000u);
    EXPECT_GE(mp->records.at(0).positions.size(), 1990u);
    EXPECT_NEAR(mp->records.at(0).spacing, 4 * M_PI / 1999, 1e-6);
    EXPECT_EQ(messagesWith(many, "Too many oradinate lines: reduced to 2000."), 1);
}

// Spacings that are not positive, or units without a spacing, must end with
// the range's two ends and nothing between.
TEST(PrintPaths, DegenerateSpacingsGiveOnlyTheRangeEnds)
{
    const std::pair<const char*, const char*> cases[] = {
        {"in", "-1"}, {"mm", "-25"}, {"deg", "-5"}, {"points", "1"}, {"points", "0.5"}, {"points", "-3"}, {"x", "1"},
    };
    for (const auto& [units, value] : cases) {
        LayoutOn l(pipePart(2), "in", measure("zero", units, value));
        addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
        PrintPaths* pp = build(l);
        ASSERT_EQ(pp->records.size(), 1u) << units << value;
        const OrdinateRecord& r = pp->records[0];
        ASSERT_EQ(r.positions.size(), 2u) << units << value;
        EXPECT_NEAR(r.positions[0], -2 * M_PI, 1e-4);
        EXPECT_NEAR(r.positions[1], 2 * M_PI, 1e-4);
        EXPECT_EQ(r.count, 2);
    }
}

TEST(PrintPaths, NoRecordsWithoutAMeasureOrForShortLines)
{
    const std::map<std::string, std::string> none[] = {measure("none", "in", "1"), measure("zero", "in", "0")};
    for (const auto& values : none) {
        LayoutOn l(pipePart(2), "in", values);
        addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flat);
        PrintPaths* pp = build(l);
        EXPECT_TRUE(pp->records.empty());
        EXPECT_TRUE(pp->lines.empty());
    }
    // Two points: no record; a view whose style is NONE: nothing.
    LayoutOn l(pipePart(2), "in", {{"MeasureFrom", "zero"}, {"MeasureUnits", "in"}, {"MeasureValue", "1"},
                                   {"LineStyleInternal", "NONE"}});
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 1, flat);
    addLine(l, 1, PM_ENDCUT, 1, -GEOM_PI, GEOM_PI, 36, flat);
    PrintPaths* pp = build(l);
    EXPECT_TRUE(pp->records.empty());
}

TEST(PrintPaths, ClosedLinesTakeTheirOwnAngularRange)
{
    // A hole on a pipe: range of points 1..n, base the greatest axial position.
    LayoutOn l(pipePart(2), "in", measure("zero", "in", "0.5"));
    addLine(l, 0, PM_HOLECUT, 0, 0.2f, 1.2f, 10, [](float a) { return 4 + a; });
    const OrdinateRecord& r = build(l)->records.at(0);
    EXPECT_FLOAT_EQ(r.angleMin, 0.3f);
    EXPECT_FLOAT_EQ(r.angleMax, 1.2f);
    EXPECT_FLOAT_EQ(r.base, 5.2f);
    EXPECT_FLOAT_EQ(r.tip, 4.3f);
    expectRegularList(r, 0.6f, 2.4f);
    EXPECT_FLOAT_EQ(r.first, 1.0f);

    // A hole on a plate spanning four spacings: the positions are centred on 0.
    LayoutOn p(platePart(2), "in", measure("zero", "in", "0.5"));
    addLine(p, 0, PM_HOLECUT, 0, -1.2f, 1.0f, 11, flat);
    const OrdinateRecord& q = build(p)->records.at(0);
    EXPECT_FLOAT_EQ(q.first, -2 * 0.5f);
    ASSERT_EQ(q.positions.size(), 5u);
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(q.positions[j], -1.0 + 0.5 * j, 1e-5) << j;

    // A closed line around the whole pipe runs across the seam: from the least
    // positive angle to the greatest negative one a turn on, so its positions
    // run forward across the seam at the spacing like any other hole's.
    LayoutOn s(pipePart(2), "in", measure("zero", "in", "0.5"));
    const float step = GEOM_TWO_PI / 20;
    addLine(s, 0, PM_HOLECUT, 0, -GEOM_PI - step, GEOM_PI + step, 22, flat);
    const OrdinateRecord& w = build(s)->records.at(0);
    EXPECT_GT(w.angleMin, 0);
    EXPECT_GT(w.angleMax, GEOM_PI);
    EXPECT_LE(w.angleMax - w.angleMin, GEOM_TWO_PI);
    expectRegularList(w, 2 * w.angleMin, 2 * w.angleMax);
    EXPECT_GT(w.positions.size(), 20u);
}

TEST(PrintPaths, ReferenceFollowsTheMeasureFromKeyword)
{
    const float nan = std::nanf("");
    struct Case {
        const char* from;
        ComponentAnswer part;
        int kind;
        float expected;  // NaN: none; 1e30: the record's tip; -1e30: its base
    } cases[] = {
        {"None", pipePart(2), PM_ENDCUT, nan},
        {"bogus", pipePart(2), PM_ENDCUT, nan},
        {"zero", pipePart(2), PM_ENDCUT, 0},
        {"surface", pipePart(2), PM_HOLECUT, 0},
        {"TipLine", pipePart(2), PM_HOLECUT, 1e30f},
        {"baseline", pipePart(2), PM_HOLECUT, -1e30f},
        {"tipfirst", pipePart(2), PM_HOLECUT, 4 + 0.2f},  // no first end: holeMin over all points
        {"basefirst", pipePart(2), PM_HOLECUT, 4 + 1.2f},        // no first end: holeMax
        {"endsecond", pipePart(2), PM_HOLECUT, 4 + 1.2f},
        {"basesecond", pipePart(2), PM_HOLECUT, 4 + 0.2f},
        {"endfirst", {3, 2, 1, 10, 0, 2.5f, {7, 7}}, PM_HOLECUT, -2.5f},
        {"tipsecond", {3, 2, 1, 10, 0, 2.5f, {7, 7}}, PM_HOLECUT, 7.5f},
    };
    for (const Case& c : cases) {
        LayoutOn l(c.part, "in", measure(c.from, "in", "0.5"));
        addLine(l, 0, c.kind, 0, 0.2f, 1.2f, 10, [](float a) { return 4 + a; });
        PrintPaths* pp = build(l);
        ASSERT_EQ(pp->records.size(), 1u) << c.from;
        const OrdinateRecord& r = pp->records[0];
        const float want = c.expected == 1e30f ? r.tip : c.expected == -1e30f ? r.base : c.expected;
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(r.reference)) << c.from;
        } else {
            EXPECT_NEAR(r.reference, want, 1e-4) << c.from;
        }
        EXPECT_TRUE(std::isnan(want) ? std::isnan(pp->reference) : pp->reference == r.reference) << c.from;
    }
}

TEST(PrintPaths, ClearReleasesTheBuildButKeepsTheReference)
{
    LayoutOn l(pipePart(2), "in", measure("tipfirst", "in", "1"));
    addLine(l, 0, PM_HOLECUT, 0, 0.2f, 1.2f, 10, [](float a) { return 4 + a; });
    PrintPaths* pp = build(l);
    EXPECT_EQ(pp->hasHole, 1);
    const float ref = pp->reference;
    pp->clear();
    EXPECT_TRUE(pp->lines.empty());
    EXPECT_TRUE(pp->records.empty());
    EXPECT_EQ(pp->hasHole, 0);
    EXPECT_EQ(pp->holeMin, 1e9f);
    EXPECT_EQ(pp->holeMax, -1e9f);
    EXPECT_TRUE(std::isnan(pp->tipFirst) && std::isnan(pp->baseSecond));
    EXPECT_EQ(pp->reference, ref);
}

TEST(PrintLayoutLabels, EveryCallAddsOneLineInOrder)
{
    LayoutOn l(pipePart(2), "in", measure("none", "in", "0"));
    l.layout->addLabel("A");
    l.layout->addLabel("");
    l.layout->addLabel("B");
    EXPECT_EQ(l.layout->labels, (std::vector<std::string>{"A", "", "B"}));
}

namespace {

const float TAN30 = std::tan(static_cast<float>(M_PI) / 6);
float firstEnd(float a) { return 1 + TAN30 * std::sin(a); }
float secondEnd(float a) { return 8 + TAN30 * std::sin(a); }
float innerFirstEnd(float a) { return 1.5f + 0.2f * std::sin(a); }
float outerFirstEnd(float a) { return 1 + 0.2f * std::sin(a); }

}  // namespace

// Plane cuts at 30 degrees on a pipe of radius 1: axial = c + tan 30 sin(angle),
// so the extremes over the ordinate positions are c -/+ tan 30.
// Nothing closes the run that the first-end cut opens: the walk must end there.
TEST(PrintPathsEnds, FirstEndCutOnly)
{
    LayoutOn l(pipePart(1), "in", measure("tipfirst", "in", "0.5"));
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, firstEnd, 0);
    PrintPaths* pp = build(l);
    ASSERT_EQ(pp->lines.size(), 1u);
    ASSERT_EQ(pp->lines[0]->direction(), 1);
    EXPECT_EQ(pp->hasFirstEnd, 1);
    EXPECT_EQ(pp->hasSecondEnd, 0);
    EXPECT_EQ(pp->hasHole, 0);
    EXPECT_NEAR(pp->tipFirst, 1 - TAN30, 1e-4);
    EXPECT_NEAR(pp->baseFirst, 1 + TAN30, 1e-4);
    EXPECT_TRUE(std::isnan(pp->baseSecond));
    EXPECT_NEAR(pp->reference, 1 - TAN30, 1e-4);
    EXPECT_NEAR(pp->records[0].reference, pp->tipFirst, 0);
}

TEST(PrintPathsEnds, BothEndsCut)
{
    LayoutOn l(pipePart(1), "in", measure("basesecond", "in", "0.5"));
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, firstEnd, 0);
    addLine(l, 1, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, secondEnd, 1);
    PrintPaths* pp = build(l);
    ASSERT_EQ(pp->lines.size(), 2u);
    ASSERT_EQ(pp->lines[1]->direction(), 2);
    EXPECT_EQ(pp->hasFirstEnd, 1);
    EXPECT_EQ(pp->hasSecondEnd, 1);
    EXPECT_NEAR(pp->tipFirst, 1 - TAN30, 1e-4);
    EXPECT_NEAR(pp->baseFirst, 1 + TAN30, 1e-4);
    EXPECT_NEAR(pp->baseSecond, 8 - TAN30, 1e-4);
    EXPECT_NEAR(pp->tipSecond, 8 + TAN30, 1e-4);
    EXPECT_NEAR(pp->reference, 8 - TAN30, 1e-4);
}

// The inside line of the same end is never intersected with the outside one:
// walked together, the run would open at the inner line and the tip would
// be the inner line's least position.
TEST(PrintPathsEnds, LineRolesAreWalkedApart)
{
    LayoutOn l(pipePart(1), "in", measure("tipfirst", "in", "0.5"));
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, outerFirstEnd, 0);
    addLine(l, 1, PM_ENDCUT, 1, -GEOM_PI, GEOM_PI, 36, innerFirstEnd, 0);
    PrintPaths* pp = build(l);
    ASSERT_EQ(pp->records.size(), 2u);
    EXPECT_NEAR(pp->tipFirst, 0.8f, 1e-4);
    EXPECT_NEAR(pp->baseFirst, 1.7f, 1e-4);
}

TEST(PrintPathsEnds, GuardsLeaveEverythingUnset)
{
    const std::map<std::string, std::string> cases[] = {
        {{"MeasureFrom", "tipfirst"}, {"MeasureUnits", "in"}, {"MeasureValue", "0.5"}, {"LineStyleMeasure", "none"}},
        measure("tipfirst", "in", "0"),
    };
    for (const auto& values : cases) {
        LayoutOn l(pipePart(1), "in", values);
        addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, firstEnd, 0);
        PrintPaths* pp = build(l);
        pp->findEnds();
        EXPECT_EQ(pp->hasFirstEnd, 0);
        EXPECT_TRUE(std::isnan(pp->tipFirst));
        EXPECT_TRUE(std::isnan(pp->baseFirst));
    }
    // "tipfirst" with the measure style NONE falls back to 0.
    LayoutOn l(pipePart(1), "in", cases[0]);
    addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, firstEnd, 0);
    EXPECT_EQ(build(l)->records.at(0).reference, 0);
}

// The surface intersection comes from quadrant 0 of the first hole view
// marked as reference line, and is taken even when no records are built.
TEST(PrintPaths, SurfaceReferenceFromTheMarkedHoleView)
{
    for (const char* value : {"0.5", "0"}) {
        LayoutOn l(pipePart(2), "in", measure("surface", "in", value));
        addLine(l, 0, PM_HOLECUT, 0, 0.2f, 1.2f, 10, [](float a) { return 4 + a; });
        l.test.joint.paths.viewGroup(0).back()->flags |= 1;
        CutPoint q{};
        q.x = 4.6f;
        q.y = 1.4f;
        q.angle = 0.7f;
        q.radius = 2;
        l.test.joint.paths.setFlatQuadrant(&q, 0, 0, 0);
        PrintPaths* pp = build(l);
        EXPECT_EQ(pp->hasSurface, 1) << value;
        EXPECT_NEAR(pp->surfaceAxial, 4.6f, 1e-5) << value;
        if (pp->records.empty()) {
            EXPECT_STREQ(value, "0");
        } else {
            EXPECT_NEAR(pp->records[0].reference, 4.6f, 1e-5);
        }
    }
}
