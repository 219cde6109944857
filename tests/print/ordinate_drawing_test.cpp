// The ordinate picture drawn into a DXF drawing and on a recording device
// context: ordinate lines from the reference to the template line, ticks,
// numbers, rings, the crossing lists, and how far the picture reaches.
#include "print/print_paths.h"

#include "dxf_capture.h"
#include "ordinate_fixture.h"

#include "geometry/bounds.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "platform/gdi/internal_gdi_recording.h"
#include "print/dash_pen.h"
#include "print/ordinate_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;  // DXF (arc, -axial)

const float TAN30 = std::tan(static_cast<float>(M_PI) / 6);
float slopedFirstEnd(float a) { return 3 + 0.5f * std::sin(a); }
float flatAt3(float) { return 3.0f; }
float flatAt3_2(float) { return 3.2f; }

// A layout drawing into a captured DXF drawing.
struct DxfOrdinates {
    DxfOrdinates(ComponentAnswer part, const char* units, std::map<std::string, std::string> values)
        : l(part, units, std::move(values)), dxf(l.layout.get())
    {
    }
    // Builds the records and draws them; returns what draw answered.
    int draw()
    {
        pp = build(l);
        l.layout->dxfOut = &dxf.out;
        return pp->draw();
    }
    Points::value_type at(float arc, float axial) const { return {arc, -axial}; }
    std::vector<Points> lines() { return dxf.drawnSince(); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> all;
        for (const CapturedEntity& e : dxf.entities())
            if (e.text)
                all.push_back(e.text->text);
        return all;
    }
    const DxfText* text(const std::string& s) const
    {
        for (const CapturedEntity& e : dxf.entities())
            if (e.text && e.text->text == s)
                return e.text;
        return nullptr;
    }
    // Two-point polylines along the axis that start at axial position `from`.
    std::vector<Points> alongAxisFrom(float from, double tol = 1e-4)
    {
        std::vector<Points> found;
        for (const Points& p : lines())
            if (p.size() == 2 && std::fabs(p[0].first - p[1].first) < 1e-4 && std::fabs(-p[0].second - from) < tol)
                found.push_back(p);
        return found;
    }
    // Polylines whose every vertex lies at axial position `axial`.
    std::vector<Points> aroundAt(float axial)
    {
        std::vector<Points> found;
        for (const Points& p : lines())
            if (std::all_of(p.begin(), p.end(), [&](const auto& v) { return std::fabs(-v.second - axial) < 1e-4; }))
                found.push_back(p);
        return found;
    }

    LayoutOn l;
    CapturedDxf dxf;
    PrintPaths* pp = nullptr;
};

bool near(const Points::value_type& p, double arc, double axial, double tol = 1e-4)
{
    return std::fabs(p.first - arc) < tol && std::fabs(-p.second - axial) < tol;
}

// A round hole of radius 1 centred at axial 5, arc 0 on a pipe of radius 2,
// as a closed template line of 73 points stored as line kind `slot`.
void addUnitHole(LayoutOn& l, int slot)
{
    PathSet& store = l.test.joint.paths;
    CutPath* hole = store.templatePath(PS_DISP, 0, 0, slot);
    for (int i = 0; i <= 72; ++i) {
        const float phi = GEOM_TWO_PI * static_cast<float>(i) / 72;
        const float y = std::sin(phi);
        hole->pushXYZ(5 + std::cos(phi), y, 0, phi, 2, y / 2, 0);
    }
    hole->kind = PM_HOLECUT;
    store.addView(0, 0, &store, 0, 0, slot, 0, "in", 0, 0, 0, 0, 0, 0);
}

// An end cut on a cone: the cone's own template points at one axial
// position, all the way round, at the first end.
void addConeEndCut(LayoutOn& l, float axial)
{
    ShapeParams* cone = l.test.joint.shape(0);
    PathSet& store = l.test.joint.paths;
    CutPath* line = store.templatePath(PS_DISP, 0, 0, 0);
    for (int i = 0; i <= 36; ++i) {
        const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / 36;
        const CutPoint p = ordinate_flatpoint(cone, axial, a, false);
        line->push(&p);
    }
    line->kind = PM_ENDCUT;
    line->reversed = 0;
    store.addView(0, 0, &store, 0, 0, 0, 0, "in", 0, 0, 0, 0, 0, 0);
}

}  // namespace

// An end cut all the way round, at axial 3 + sin(angle) / 2 on a pipe of
// radius 2: every angle is met, also between the last point and the first
// (the closing segment, whose nearer end the lookup names -1).
TEST(OrdinateEndCutCrossing, EveryAngleRoundIsMetOnTheLine)
{
    LayoutOn l(pipePart(2), "in", {});
    const ShapeParams& pipe = *l.test.joint.shape(0);
    CutPath cut;
    cut.joint = &l.test.joint;  // the lookup wraps through the joint's surface
    for (int i = 0; i <= 36; ++i) {
        const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / 36;
        cut.pushXYZ(3 + 0.5f * std::sin(a), 2 * a, 0, a, 2, a, 0);
    }
    cut.kind = PM_ENDCUT;
    const double sag = 0.5 * std::pow(GEOM_TWO_PI / 36, 2) / 8 + 1e-5;
    for (float a : {-3.14f, -3.0f, -1.0f, 0.0f, 0.5f, 3.0f, 3.1f, 3.14159f}) {
        CutPoint c{};
        ASSERT_TRUE(ordinate_endcutcrossing(cut, pipe, a, &c)) << a;
        EXPECT_NEAR(c.angle, a, 1e-6);
        EXPECT_NEAR(c.y, 2 * a, 1e-4) << a;
        EXPECT_NEAR(c.x, 3 + 0.5f * std::sin(a), sag) << a;
    }
    // A short stretch of line is not met far from it.
    CutPath shortLine;
    shortLine.joint = &l.test.joint;
    for (int i = 0; i <= 6; ++i) {
        const float a = -0.3f + 0.1f * static_cast<float>(i);
        shortLine.pushXYZ(3, 2 * a, 0, a, 2, a, 0);
    }
    shortLine.kind = PM_ENDCUT;
    CutPoint c{};
    EXPECT_FALSE(ordinate_endcutcrossing(shortLine, pipe, 3.0f, &c));
    EXPECT_TRUE(ordinate_endcutcrossing(shortLine, pipe, 0.1f, &c));
    CutPath two;
    two.pushXYZ(3, 0, 0, 0, 2, 0, 0);
    two.pushXYZ(3, 1, 0, 0, 2, 0.5f, 0);
    EXPECT_FALSE(ordinate_endcutcrossing(two, pipe, 0.2f, &c));
}

// An end cut on a pipe of radius 2 in, one ordinate per inch from "zero":
// each ordinate runs from the reference ring to the line and ends on it; the
// crossing kept for it is that point.
TEST(OrdinateDrawing, EndCutOrdinatesRunFromTheReferenceToTheLine)
{
    DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "1"));
    addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, slopedFirstEnd, 0);
    ASSERT_EQ(o.draw(), 1);
    PrintPaths& pp = *o.pp;
    const OrdinateRecord& rec = pp.records.at(0);
    ASSERT_EQ(rec.positions.size(), 15u);
    ASSERT_FLOAT_EQ(rec.base, 3.5f);
    for (const auto& list : pp.crossings)
        ASSERT_EQ(list.size(), 1u);

    // Sag of the sampled sine between its points.
    const double sag = 0.5 * std::pow(GEOM_TWO_PI / 36, 2) / 8 + 1e-5;
    const CutPath& found = *pp.crossings[0][0];
    ASSERT_EQ(found.count(), 15);
    for (int j = 0; j < 15; ++j) {
        const CutPoint& c = *found.at(static_cast<unsigned>(j));
        EXPECT_NEAR(c.y, rec.positions[static_cast<size_t>(j)], 1e-4) << j;
        EXPECT_NEAR(c.x, slopedFirstEnd(c.y / 2), sag) << j;  // on the template line
        EXPECT_EQ(c.param, j);
        EXPECT_EQ(c.z, 0);
        for (int list = 1; list < 4; ++list)
            EXPECT_TRUE(std::isnan(pp.crossings[list][0]->at(static_cast<unsigned>(j))->x)) << list << " " << j;
    }

    const auto ordinates = o.alongAxisFrom(0);
    ASSERT_EQ(ordinates.size(), 15u);
    for (size_t j = 0; j < 15; ++j) {
        const CutPoint& c = *found.at(static_cast<unsigned>(j));
        EXPECT_TRUE(near(ordinates[j][0], c.y, 0)) << j;
        EXPECT_TRUE(near(ordinates[j][1], c.y, c.x)) << j;
    }
    for (const CapturedEntity& e : o.dxf.entities())
        EXPECT_EQ(e.layer, "Ordinates");
}

// Ticks are one inch long, the reference ring's end marks 0.3 inch long and
// 0.1 inch clear of it, in the joint's own units; the rings of a cylinder's
// end cut are single segments from one end of the template to the other.
TEST(OrdinateDrawing, TicksRingsAndMarksInTheJointsUnits)
{
    struct Case {
        const char* units;
        float radius;
        float inch;
    } cases[] = {{"in", 2, 1}, {"mm", 50.8f, 25.4f}};
    for (const Case& c : cases) {
        DxfOrdinates o(pipePart(c.radius), c.units, measure("zero", "in", "1"));
        addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, [](float) { return 3.0f; }, 0);
        ASSERT_EQ(o.draw(), 1) << c.units;
        const float base = 3;
        const size_t positions = o.pp->records.at(0).positions.size();
        const auto ticks = o.alongAxisFrom(base);
        ASSERT_EQ(ticks.size(), positions + 2) << c.units;  // one per position and the two end ticks
        for (const Points& t : ticks)
            EXPECT_NEAR(-t[1].second, base + c.inch, 1e-4) << c.units;

        const double half = GEOM_PI * c.radius;
        for (float axial : {base, base + c.inch}) {
            const auto rings = o.aroundAt(axial);
            ASSERT_EQ(rings.size(), 1u) << c.units << " " << axial;
            ASSERT_EQ(rings[0].size(), 2u);
            EXPECT_NEAR(rings[0][0].first, -half, 1e-3 * c.inch);
            EXPECT_NEAR(rings[0][1].first, half, 1e-3 * c.inch);
        }
        const auto reference = o.aroundAt(0);
        ASSERT_EQ(reference.size(), 3u) << c.units;  // the ring and its two end marks
        EXPECT_NEAR(reference[0][0].first, -half, 1e-3 * c.inch);
        EXPECT_NEAR(reference[0][1].first, half, 1e-3 * c.inch);
        EXPECT_NEAR(reference[1][0].first, -half - 0.4 * c.inch, 1e-3 * c.inch);
        EXPECT_NEAR(reference[1][1].first, -half - 0.1 * c.inch, 1e-3 * c.inch);
        EXPECT_NEAR(reference[2][0].first, half + 0.4 * c.inch, 1e-3 * c.inch);
        EXPECT_NEAR(reference[2][1].first, half + 0.1 * c.inch, 1e-3 * c.inch);
    }
}

// An end cut at the second end gets its ticks and numbers on the other side.
TEST(OrdinateDrawing, SecondEndTicksPointBack)
{
    DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "1"));
    addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, [](float) { return 8.0f; }, 1);
    ASSERT_EQ(o.draw(), 1);
    ASSERT_EQ(o.pp->lines.at(0)->direction(), 2);
    const auto ticks = o.alongAxisFrom(8);
    ASSERT_FALSE(ticks.empty());
    for (const Points& t : ticks)
        EXPECT_NEAR(-t[1].second, 7, 1e-4);
    // The number sits above the base by 0.3 in (less the DXF lift of 0.03).
    const DxfText* one = o.text("1");
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(-one->y, 8 - 0.3 + 0.03, 1e-4);
}

// Numbers in DXF: boxes 0.1 + 0.14 in per character; one that would cover
// the number before it is left out. Second lines get no numbers.
TEST(OrdinateDrawing, NumbersSkipOverlapsAndSecondLinesHaveNone)
{
    // Radius 0.2 in, spacing 0.2 in: positions -0.628, -0.6, -0.4 ... 0.6, 0.628.
    DxfOrdinates o(pipePart(0.2f), "in", measure("zero", "in", "0.2"));
    addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flatAt3, 0);
    addLine(o.l, 1, PM_ENDCUT, 1, -GEOM_PI, GEOM_PI, 36, flatAt3_2, 0);
    ASSERT_EQ(o.draw(), 1);
    ASSERT_EQ(o.pp->records.size(), 2u);
    ASSERT_EQ(o.pp->records[0].positions.size(), 9u);
    EXPECT_EQ(o.texts(), (std::vector<std::string>{"1", "4", "6", "8"}));
    const DxfText* one = o.text("1");
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->x, -0.2 * GEOM_PI + 0.05, 1e-4);
    EXPECT_NEAR(-one->y, 3 + 0.03, 1e-5);
    // The second line still has its ordinates, ticks and rings.
    EXPECT_EQ(o.alongAxisFrom(3.2f).size(), 9u + 2u);
    EXPECT_EQ(o.aroundAt(4.2f).size(), 1u);
    EXPECT_EQ(o.alongAxisFrom(0).size(), 18u);
}

TEST(OrdinateDrawing, FirstNumberIsAlwaysDrawnAndASinglePositionGetsItsNumberAtTheBase)
{
    DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "1"));
    addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flatAt3, 0);
    o.pp = build(o.l);
    o.l.layout->dxfOut = &o.dxf.out;
    OrdinateRecord& rec = o.pp->records.at(0);
    rec.positions = {1.0f};
    rec.count = 1;
    ASSERT_EQ(o.pp->draw(), 1);
    EXPECT_EQ(o.texts(), std::vector<std::string>{"1"});
    const DxfText* one = o.text("1");
    EXPECT_NEAR(one->x, 1 + 0.05, 1e-4);
    EXPECT_NEAR(-one->y, 3 + 0.03, 1e-5);
    EXPECT_EQ(o.pp->crossings[0].at(0)->count(), 1);
}

// A hole on a pipe is crossed twice by each ordinate inside it; both
// crossings are joined to the reference and kept in lists 0 and 1. At the
// two ends the ordinate only grazes the hole: the two crossings there
// nearly coincide and are erased.
TEST(OrdinateDrawing, HoleCrossedTwiceRecordsBothCrossings)
{
    DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "0.25"));
    addUnitHole(o.l, 0);
    ASSERT_EQ(o.draw(), 1);
    const OrdinateRecord& rec = o.pp->records.at(0);
    ASSERT_EQ(rec.positions.size(), 9u);
    const double sag = 1 - std::cos(GEOM_PI / 72) + 1e-5;
    int joined = 0;
    for (int j = 0; j < 9; ++j) {
        const CutPoint& first = *o.pp->crossings[0][0]->at(static_cast<unsigned>(j));
        const CutPoint& second = *o.pp->crossings[1][0]->at(static_cast<unsigned>(j));
        EXPECT_TRUE(std::isnan(o.pp->crossings[2][0]->at(static_cast<unsigned>(j))->x));
        EXPECT_TRUE(std::isnan(o.pp->crossings[3][0]->at(static_cast<unsigned>(j))->x));
        if (j == 0 || j == 8) {
            EXPECT_TRUE(std::isnan(first.x) && std::isnan(first.y)) << j;
            EXPECT_TRUE(std::isnan(second.x) && std::isnan(second.y)) << j;
            continue;
        }
        for (const CutPoint& c : {first, second}) {
            EXPECT_NEAR(std::hypot(c.x - 5, c.y), 1, sag) << j;
            EXPECT_NEAR(c.y, rec.positions[static_cast<size_t>(j)], 1e-4) << j;
        }
        EXPECT_GT(std::fabs(first.x - second.x), 0.1) << j;
        for (const CutPoint& c : {first, second})
            for (const Points& p : o.alongAxisFrom(0))
                joined += near(p[1], c.y, c.x, 1e-4);
    }
    EXPECT_EQ(joined, 14);
    EXPECT_EQ(o.alongAxisFrom(0).size(), 14u);
    // Ticks of a hole point away from the axis origin, from its greatest axial position.
    for (const Points& t : o.alongAxisFrom(6))
        EXPECT_NEAR(-t[1].second, 7, 1e-4);
}

// Mends: where the line is not met, no ordinate and no crossing; without a
// reference neither ordinates nor the reference ring; with the measure
// style NONE nothing at all.
TEST(OrdinateDrawing, MissingCrossingsReferenceOrStyleDrawLess)
{
    {
        // An end cut over a tenth of the circumference only: the ordinates
        // the line does not pass get neither a line nor a crossing.
        DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "1"));
        addLine(o.l, 0, PM_ENDCUT, 0, -0.3f, 0.3f, 6, flatAt3, 0);
        ASSERT_EQ(o.draw(), 1);
        const OrdinateRecord& rec = o.pp->records.at(0);
        const auto ordinates = o.alongAxisFrom(0);
        int met = 0;
        for (size_t j = 0; j < rec.positions.size(); ++j) {
            const CutPoint& c = *o.pp->crossings[0][0]->at(static_cast<unsigned>(j));
            if (std::isnan(c.x))
                continue;
            ++met;
            EXPECT_EQ(std::count_if(ordinates.begin(), ordinates.end(),
                                    [&](const Points& p) { return near(p[1], c.y, c.x); }),
                      1)
                << j;
        }
        EXPECT_LE(met, static_cast<int>(rec.positions.size()) - 2);  // at least the two ends are missed
        EXPECT_EQ(ordinates.size(), static_cast<size_t>(met));
        EXPECT_EQ(o.alongAxisFrom(3).size(), rec.positions.size() + 2);  // every tick
        EXPECT_NE(o.text("1"), nullptr);
    }
    {
        DxfOrdinates o(pipePart(2), "in", measure("bogus", "in", "1"));
        addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flatAt3, 0);
        ASSERT_EQ(o.draw(), 1);
        ASSERT_TRUE(std::isnan(o.pp->records.at(0).reference));
        const auto lines = o.lines();
        for (const Points& p : lines)
            for (const auto& v : p)
                EXPECT_TRUE(std::isfinite(v.first) && std::isfinite(v.second));
        // Ticks and the base and tick rings only.
        EXPECT_EQ(lines.size(), 15u + 2u + 2u);
        EXPECT_EQ(o.texts().size(), 14u);
        EXPECT_FALSE(std::isnan(o.pp->crossings[0][0]->at(3)->x));
    }
    {
        auto values = measure("zero", "in", "1");
        values["LineStyleMeasure"] = "none";
        DxfOrdinates o(pipePart(2), "in", values);
        addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flatAt3, 0);
        EXPECT_EQ(o.draw(), 0);
        EXPECT_TRUE(o.lines().empty());
        EXPECT_TRUE(o.texts().empty());
        for (const auto& list : o.pp->crossings)
            EXPECT_TRUE(list.empty());
    }
}

// A closed line running more than a turn round (all the way across the
// seam): its range, from the least positive to the greatest negative angle,
// is taken a turn on, so it runs forward and gets its rings like any other.
TEST(OrdinateDrawing, RangeAcrossTheSeamRunsForwardAndDrawsRings)
{
    DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "0.5"));
    const float step = GEOM_TWO_PI / 20;
    addLine(o.l, 0, PM_HOLECUT, 0, -GEOM_PI - step, GEOM_PI + step, 22, flatAt3);
    ASSERT_EQ(o.draw(), 1);
    const OrdinateRecord& rec = o.pp->records.at(0);
    ASSERT_LT(rec.angleMin, rec.angleMax);
    EXPECT_GT(rec.angleMin, 0.0f);
    EXPECT_LE(rec.angleMax - rec.angleMin, GEOM_TWO_PI);
    for (float axial : {3.0f, 4.0f, 0.0f})
        EXPECT_FALSE(o.aroundAt(axial).empty()) << axial;
    EXPECT_FALSE(o.alongAxisFrom(3).empty());  // the ticks are still there
}

// A round hole of radius 1 centred on the seam at axial 5 on a pipe of
// radius 2 (each point's angle within the turn, so the line jumps across the
// seam as an unrolled hole does): read continuously its range spans the
// radian about the seam, and it gets its ordinates, crossings and rings like
// any other hole.
TEST(OrdinateDrawing, HoleAcrossTheSeamGetsItsOrdinatesAndRings)
{
    DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "0.25"));
    PathSet& store = o.l.test.joint.paths;
    CutPath* hole = store.templatePath(PS_DISP, 0, 0, 0);
    for (int i = 0; i <= 72; ++i) {
        const float phi = GEOM_TWO_PI * static_cast<float>(i) / 72;
        float a = GEOM_PI + std::sin(phi) / 2;
        if (a > GEOM_PI)
            a -= GEOM_TWO_PI;
        hole->pushXYZ(5 + std::cos(phi), 2 * a, 0, phi, 2, a, 0);
    }
    hole->kind = PM_HOLECUT;
    store.addView(0, 0, &store, 0, 0, 0, 0, "in", 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(o.draw(), 1);
    const OrdinateRecord& rec = o.pp->records.at(0);
    // Read continuously the hole spans one radian about the seam.
    EXPECT_NEAR(rec.angleMax - rec.angleMin, 1.0f, 1e-4f);
    EXPECT_NEAR(std::fabs(std::remainder(0.5 * (rec.angleMin + rec.angleMax), 2 * GEOM_PI_D)), GEOM_PI_D, 1e-4);
    EXPECT_EQ(rec.base, 6.0f);

    // Arc 1 in either side of the seam at 0.25 in: the positions, and each
    // crossed twice on the circle (x - 5)^2 + d^2 = 1, d the arc from the seam.
    const double seam = 2 * GEOM_PI_D;
    const CutPath* first = o.pp->crossings[0].at(0);
    const CutPath* second = o.pp->crossings[1].at(0);
    ASSERT_GE(first->count(), 7);
    int crossed = 0;
    for (int j = 0; j < first->count(); ++j) {
        const CutPoint& c0 = *first->at(static_cast<unsigned>(j));
        const CutPoint& c1 = *second->at(static_cast<unsigned>(j));
        if (std::isnan(c0.x) || std::isnan(c1.x))
            continue;
        ++crossed;
        for (const CutPoint* c : {&c0, &c1}) {
            const double d = std::fabs(std::fabs(c->y) - seam);
            EXPECT_NEAR((c->x - 5) * (c->x - 5) + d * d, 1.0, 0.01) << j;
        }
        EXPECT_GT(std::fabs(c0.x - c1.x), 0.05f) << j;  // the two sides of the hole
    }
    EXPECT_GE(crossed, 7);

    // Base ring at 6, tick ring at 7, reference ring at 0: each lies within
    // the hole's arc either side of the seam.
    for (float axial : {6.0f, 7.0f, 0.0f}) {
        const auto rings = o.aroundAt(axial);
        ASSERT_FALSE(rings.empty()) << axial;
        for (const auto& ring : rings)
            for (const auto& v : ring)
                EXPECT_LE(std::fabs(std::fabs(v.first) - seam), 1.0 + 0.5) << axial;
    }
    EXPECT_GE(o.alongAxisFrom(6).size(), 9u);  // the ticks: one per position and the two ends
}

// An end cut on a pipe of radius 2 in drawn on a recording device context
// at `scale` units per inch; the layout's pens made for a 0.01 in line.
struct DcOrdinates {
    DcOrdinates(std::map<std::string, std::string> values, float (*axial)(float), float scale, float origin[2])
        : l(pipePart(2), "in", std::move(values))
    {
        addLine(l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, axial, 0);
        pp = build(l);
        l.layout->scale = scale;
        l.layout->devScaleX = l.layout->devScaleY = 600;
        l.layout->originX = origin[0];
        l.layout->originY = origin[1];
        l.layout->createPens(0.01f);
        pp->hdc = dc;
    }
    ~DcOrdinates() { DeleteDC(dc); }

    // Every LineTo as a segment from the current position, with its pen width.
    struct Segment {
        POINT a, b;
        int width;
    };
    std::vector<Segment> segments() const
    {
        std::vector<Segment> all;
        POINT cur{0, 0};
        for (const tubrix_platform::DrawRecord& r : *tubrix_platform::recordsOf(dc)) {
            if (r.op == tubrix_platform::DrawOp::LineTo)
                all.push_back({cur, r.logical.back(), r.pen.width});
            if (r.op == tubrix_platform::DrawOp::MoveTo || r.op == tubrix_platform::DrawOp::LineTo)
                cur = r.logical.back();
        }
        return all;
    }

    LayoutOn l;
    HDC dc = tubrix_platform::createRecordingDC({4000, 4000, 600, 600, false});
    PrintPaths* pp = nullptr;
};

// The thick pen is for the reference ring alone; with "baseline" the
// reference is the base, so there is no separate base ring. The measure
// pen, text colour, transparent background and number font are used, and
// every object made is deleted.
TEST(OrdinateDrawingOnDc, ThickPenOnlyForTheReferenceRing)
{
    using namespace tubrix_platform;
    float origin[2] = {-8, -1};
    DcOrdinates o({{"MeasureFrom", "baseline"}, {"MeasureUnits", "in"}, {"MeasureValue", "1"},
                   {"LineColorMeasure", "2040C0"}},
                  slopedFirstEnd, 1000, origin);
    setFakeFontMetrics(true);
    const size_t pens = liveObjectsOfType(OBJ_PEN);
    const size_t fonts = liveObjectsOfType(OBJ_FONT);
    const int drawn = o.pp->draw();
    setFakeFontMetrics(false);
    ASSERT_EQ(drawn, 1);
    EXPECT_EQ(liveObjectsOfType(OBJ_PEN), pens);
    EXPECT_EQ(liveObjectsOfType(OBJ_FONT), fonts);

    int texts = 0;
    for (const DrawRecord& r : *recordsOf(o.dc)) {
        if (r.op != DrawOp::Text)
            continue;
        ++texts;
        EXPECT_EQ(r.textColor, RGB(0x20, 0x40, 0xC0));
        EXPECT_EQ(r.bkMode, TRANSPARENT);
        EXPECT_EQ(r.textAlign, 0u);
        EXPECT_EQ(r.font.request.lfHeight, 300);  // 0.3 in at the drawing scale
        if (r.text == "1") {
            // Beside the base, 0.05 in on from the first ordinate; no lift on a device.
            EXPECT_NEAR(r.logical[0].x, (-2 * GEOM_PI + 0.05 + 8) * 1000, 1.5);
            EXPECT_EQ(r.logical[0].y, 4500);
        }
    }
    EXPECT_EQ(texts, 14);
    const int baseY = 4500;  // (base 3.5 - origin -1) at 1000 per inch
    const int tickY = 5500;
    int thick = 0;
    int tickRing = 0;
    for (const auto& s : o.segments()) {
        const bool around = s.a.y == s.b.y && s.a.x != s.b.x;
        tickRing += around && s.a.y == tickY && s.width == 5;
        if (s.width == 25) {
            ++thick;
            EXPECT_TRUE(around);
            EXPECT_EQ(s.a.y, baseY);
        } else {
            EXPECT_EQ(s.width, 5);  // the measure pen
            EXPECT_FALSE(around && s.a.y == baseY) << "a base ring besides the reference ring";
        }
    }
    EXPECT_EQ(thick, 3);  // the reference ring and its two end marks
    EXPECT_EQ(tickRing, 1);
}

TEST(OrdinateDrawingOnDc, DashedOnTheDeviceAndSolidInDxf)
{
    float origin[2] = {0, 0};
    DcOrdinates on({{"MeasureFrom", "zero"}, {"MeasureUnits", "in"}, {"MeasureValue", "1"},
                    {"LineStyleMeasure", "DASHED"}},
                   flatAt3, 100, origin);
    ASSERT_EQ(on.pp->draw(), 1);
    // The 3 in ordinate at arc 0 in dashes of 0.3 in and gaps of 0.2 in: six dashes.
    const auto segments = on.segments();
    const auto dashes = std::count_if(segments.begin(), segments.end(), [](const auto& s) {
        return s.a.x == 0 && s.b.x == 0 && s.b.y <= 300;
    });
    EXPECT_EQ(dashes, 6);

    // Into DXF the same style draws each ordinate as one solid polyline.
    DxfOrdinates o(pipePart(2), "in",
                   {{"MeasureFrom", "zero"}, {"MeasureUnits", "in"}, {"MeasureValue", "1"},
                    {"LineStyleMeasure", "DASHED"}});
    addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flatAt3, 0);
    ASSERT_EQ(o.draw(), 1);
    const auto ordinates = o.alongAxisFrom(0);
    ASSERT_EQ(ordinates.size(), 15u);
    for (const Points& p : ordinates)
        EXPECT_NEAR(-p[1].second, 3, 1e-5);
}

// A cone's rings go round in 2 degree steps on the development: 181 points
// on one circle about the development's apex.
TEST(OrdinateDrawing, ConeRingsInTwoDegreeSteps)
{
    DxfOrdinates o(conePart(2, 1, 4), "in", measure("zero", "in", "1"));
    ASSERT_EQ(o.l.test.joint.shape(0)->getType(), SHAPE_CONE);
    addConeEndCut(o.l, 1.0f);
    ASSERT_EQ(o.draw(), 1);
    int rings = 0;
    for (const Points& p : o.lines()) {
        if (p.size() < 3)
            continue;
        ++rings;
        // 180 steps of 2 degrees; summed in single precision the last may
        // fall a hair short of the end, which then follows as a point of its own.
        EXPECT_GE(p.size(), 181u);
        EXPECT_LE(p.size(), 182u);
        // Circumcentre of three vertices; every vertex at the same distance.
        auto xy = [](const auto& v) { return std::pair<double, double>{v.first, -v.second}; };
        const auto [ax, ay] = xy(p[0]);
        const auto [bx, by] = xy(p[60]);
        const auto [cx, cy] = xy(p[120]);
        const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
        const double ux = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) +
                           (cx * cx + cy * cy) * (ay - by)) / d;
        const double uy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) +
                           (cx * cx + cy * cy) * (bx - ax)) / d;
        EXPECT_NEAR(ux, 0, 1e-3);  // on the development's centre line
        const double rho = std::hypot(ax - ux, ay - uy);
        for (const auto& v : p) {
            const auto [x, y] = xy(v);
            EXPECT_NEAR(std::hypot(x - ux, y - uy), rho, 1e-3 * rho);
        }
    }
    EXPECT_EQ(rings, 3);  // base, tick and reference rings
}

// A tick that would pass the apex of a cone stops halfway between the base
// and the apex (the apex of this cone lies at axial 8).
TEST(OrdinateDrawing, ConeTickStopsHalfwayToTheApex)
{
    DxfOrdinates o(conePart(2, 1, 4), "in", measure("zero", "in", "1"));
    ShapeParams* cone = o.l.test.joint.shape(0);
    ASSERT_NEAR(cone->eval(0, 8), 0, 1e-5);
    addConeEndCut(o.l, 7.5f);
    ASSERT_EQ(o.draw(), 1);
    ASSERT_EQ(o.pp->lines.at(0)->direction(), 1);
    ASSERT_NEAR(o.pp->records.at(0).base, 7.5f, 1e-4);
    auto axialOf = [&](const auto& v) {
        CutPoint flat{static_cast<float>(-v.second), static_cast<float>(v.first), 0, 0, 2, 0, 0};
        flat.angle = cone->flatAngle(&flat, 0);
        CutPoint space{};
        cone->toSpace(&space, &flat, cone->radius1);
        return space.z;
    };
    int ticks = 0;
    for (const Points& p : o.lines()) {
        if (p.size() != 2 || std::fabs(axialOf(p[0]) - 7.5f) > 1e-3)
            continue;
        ++ticks;
        EXPECT_NEAR(axialOf(p[1]), (7.5 + 8) / 2, 1e-3);
    }
    EXPECT_EQ(ticks, static_cast<int>(o.pp->records[0].positions.size()) + 2);
}

// The picture's reach: ticks one inch beyond the base, the reference ring,
// and the range's ends; a box already wider keeps its sides.
TEST(OrdinateExtents, CoverBaseTickAndReference)
{
    DxfOrdinates o(pipePart(2), "in", measure("zero", "in", "0.25"));
    addUnitHole(o.l, 0);
    addLine(o.l, 1, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, [](float a) { return 12 + TAN30 * std::sin(a); }, 1);
    PrintPaths* pp = build(o.l);
    ASSERT_EQ(pp->records.size(), 2u);

    Bounds box;
    box.reset();
    ASSERT_EQ(pp->measureExtents(&box), 1);
    EXPECT_NEAR(box.minX, -2 * GEOM_PI, 1e-4);  // the end cut's rings
    EXPECT_NEAR(box.maxX, 2 * GEOM_PI, 1e-4);
    EXPECT_NEAR(box.minY, 0, 1e-5);              // the reference
    EXPECT_NEAR(box.maxY, 12 - TAN30, 1e-3);     // the second end's base; its tick points back

    DxfOrdinates h(pipePart(2), "in", measure("zero", "in", "0.25"));
    addUnitHole(h.l, 0);
    Bounds holeOnly;
    holeOnly.reset();
    ASSERT_EQ(build(h.l)->measureExtents(&holeOnly), 1);
    EXPECT_NEAR(holeOnly.minX, -1, 1e-3);
    EXPECT_NEAR(holeOnly.maxX, 1, 1e-3);
    EXPECT_NEAR(holeOnly.maxY, 6 + 1, 1e-4);  // a hole's tick points up from its greatest axial position
    EXPECT_NEAR(holeOnly.minY, 0, 1e-5);

    Bounds wide{-100, -100, 100, 100};
    pp->measureExtents(&wide);
    EXPECT_EQ(wide.minX, -100);
    EXPECT_EQ(wide.maxY, 100);
}

TEST(OrdinateExtents, NothingWithoutStyleOrLines)
{
    auto values = measure("zero", "in", "1");
    values["LineStyleMeasure"] = "NONE";
    DxfOrdinates o(pipePart(2), "in", values);
    addLine(o.l, 0, PM_ENDCUT, 0, -GEOM_PI, GEOM_PI, 36, flatAt3, 0);
    PrintPaths* pp = build(o.l);
    Bounds box{1, 2, 3, 4};
    EXPECT_EQ(pp->measureExtents(&box), 0);
    EXPECT_EQ(box.minX, 1);
    EXPECT_EQ(box.maxY, 4);

    DxfOrdinates empty(pipePart(2), "in", measure("zero", "in", "1"));
    EXPECT_EQ(build(empty.l)->measureExtents(&box), 0);
    EXPECT_EQ(box.maxX, 3);
}

// One ring drawn directly: split where it passes the seam, each span
// ending exactly on the template's edge; plates are never split.
TEST(OrdinateRing, SplitAtTheSeamIntoSpansEndingOnTheEdges)
{
    struct Case {
        float from, to;
        std::vector<std::pair<double, double>> spans;  // arc ends of each span (radius 2)
    } cases[] = {
        {3.0f, 3.5f, {{6.0, 2 * GEOM_PI}, {-2 * GEOM_PI, 2 * (3.5 - 2 * GEOM_PI)}}},
        {-3.5f, -3.0f, {{2 * (-3.5 + 2 * GEOM_PI), 2 * GEOM_PI}, {-2 * GEOM_PI, -6.0}}},
        {7.0f, 7.5f, {{2 * (7.0 - 2 * GEOM_PI), 2 * (7.5 - 2 * GEOM_PI)}}},  // a turn on, within one turn
        {-1.0f, 1.0f, {{-2.0, 2.0}}},
    };
    for (const Case& c : cases) {
        DxfOrdinates o(pipePart(2), "in", {});
        o.l.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
        o.l.layout->dxfOut = &o.dxf.out;
        DashPen pen;
        pen.attachDxf(&o.dxf.out, 1);
        pen.setDashGap(1, 0);
        EXPECT_EQ(o.l.layout->printPaths->drawRing(o.l.test.joint.shape(0), c.from, c.to, 0.1f, 4, &pen, 0), 0);
        const auto lines = o.lines();
        ASSERT_EQ(lines.size(), c.spans.size()) << c.from;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i].front().first, c.spans[i].first, 1e-4) << c.from << " " << i;
            EXPECT_NEAR(lines[i].back().first, c.spans[i].second, 1e-4) << c.from << " " << i;
            for (size_t k = 1; k < lines[i].size(); ++k) {
                EXPECT_GT(lines[i][k].first, lines[i][k - 1].first);
                EXPECT_LE(lines[i][k].first - lines[i][k - 1].first, 0.2 + 1e-4);  // steps of 0.1 rad
                EXPECT_NEAR(-lines[i][k].second, 4, 1e-6);
            }
        }
    }

    DxfOrdinates plate(platePart(2), "in", {});
    plate.l.layout->setup(2, LF_WRAPSEAM | LF_PLATE, 0, 0, 1000, 5000, 5000);
    plate.l.layout->dxfOut = &plate.dxf.out;
    DashPen pen;
    pen.attachDxf(&plate.dxf.out, 1);
    pen.setDashGap(1, 0);
    plate.l.layout->printPaths->drawRing(plate.l.test.joint.shape(0), 3.0f, 3.5f, 0.1f, 4, &pen, 0);
    const auto lines = plate.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].front().first, 3.0, 1e-5);
    EXPECT_NEAR(lines[0].back().first, 3.5, 1e-5);
}

// Steps that cannot advance and ends that are not numbers draw nothing and
// come back.
TEST(OrdinateRing, UnusableStepsOrEndsDrawNothing)
{
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    const float cases[][3] = {{-1, 1, 0}, {-1, 1, -0.5f}, {-1, 1, nan}, {nan, 1, 0.1f}, {-1, inf, 0.1f}, {-inf, 1, 0.1f}};
    for (const auto& c : cases) {
        DxfOrdinates o(pipePart(2), "in", {});
        o.l.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
        DashPen pen;
        pen.attachDxf(&o.dxf.out, 1);
        EXPECT_EQ(o.l.layout->printPaths->drawRing(o.l.test.joint.shape(0), c[0], c[1], c[2], 4, &pen, 1), 0);
        EXPECT_EQ(o.dxf.count(), 0u) << c[0] << " " << c[1] << " " << c[2];
    }
    // A step below the angle's precision still reaches the end.
    DxfOrdinates o(pipePart(2), "in", {});
    o.l.layout->setup(2, LF_WRAPSEAM, 0, 0, 1000, 5000, 5000);
    DashPen pen;
    pen.attachDxf(&o.dxf.out, 1);
    o.l.layout->printPaths->drawRing(o.l.test.joint.shape(0), 3.0f, 3.1f, 1e-9f, 4, &pen, 0);
    const auto lines = o.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0].back().first, 6.2, 1e-5);
}

// On a plate positions are plain distances: a hole 10 in wide gets its end
// ticks at its own edges (not moved by whole turns as angles would be) and
// rings that run straight across it.
TEST(OrdinateDrawing, PlateHoleKeepsItsOwnRange)
{
    DxfOrdinates o(platePart(2), "in", measure("zero", "in", "1"));
    PathSet& store = o.l.test.joint.paths;
    CutPath* hole = store.templatePath(PS_DISP, 0, 0, 0);
    for (int i = 0; i <= 72; ++i) {
        const float phi = GEOM_TWO_PI * static_cast<float>(i) / 72;
        const float y = 5 * std::sin(phi);
        hole->pushXYZ(10 + 5 * std::cos(phi), y, 0, phi, 2, y, 0);
    }
    hole->kind = PM_HOLECUT;
    store.addView(0, 0, &store, 0, 0, 0, 0, "in", 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(o.draw(), 1);
    const OrdinateRecord& rec = o.pp->records.at(0);
    ASSERT_EQ(rec.positions.size(), 11u);
    ASSERT_NEAR(rec.base, 15, 1e-4);

    const auto ticks = o.alongAxisFrom(15);
    ASSERT_EQ(ticks.size(), 11u + 2u);
    for (const Points& t : ticks) {
        EXPECT_LE(std::fabs(t[0].first), 5 + 1e-4);
        EXPECT_NEAR(-t[1].second, 16, 1e-4);
    }
    EXPECT_NEAR(ticks[11][0].first, -5, 1e-4);  // the end ticks
    EXPECT_NEAR(ticks[12][0].first, 5, 1e-4);
    for (float axial : {15.0f, 16.0f, 0.0f}) {
        const auto ring = o.aroundAt(axial);
        ASSERT_FALSE(ring.empty()) << axial;
        EXPECT_NEAR(ring[0].front().first, -5, 1e-4) << axial;
        EXPECT_NEAR(ring[0].back().first, 5, 1e-4) << axial;
    }
    // Inside the hole two crossings per ordinate, on its outline.
    for (int j = 1; j < 10; ++j)
        for (int c = 0; c < 2; ++c) {
            const CutPoint& p = *o.pp->crossings[c][0]->at(static_cast<unsigned>(j));
            EXPECT_NEAR(std::hypot(p.x - 10, p.y), 5, 5 * (1 - std::cos(GEOM_PI / 72)) + 1e-4) << j;
        }
}

// A position or range end that is not a number (a hand-made record) is
// skipped; the rest of the record is drawn as usual.
TEST(OrdinateDrawingOnDc, PositionsThatAreNotNumbersAreSkipped)
{
    float origin[2] = {-8, -1};
    DcOrdinates o(measure("zero", "in", "1"), flatAt3, 1000, origin);
    OrdinateRecord& rec = o.pp->records.at(0);
    rec.positions[3] = std::nanf("");
    rec.positions[4] = std::numeric_limits<float>::infinity();
    ASSERT_EQ(o.pp->draw(), 1);
    const CutPath& found = *o.pp->crossings[0][0];
    ASSERT_EQ(found.count(), 15);
    EXPECT_TRUE(std::isnan(found.at(3)->x) && std::isnan(found.at(4)->x));
    EXPECT_FALSE(std::isnan(found.at(5)->x));
    const auto segments = o.segments();
    // Ordinates (reference 0 at y 1000 to the line at y 4000) for 13 positions.
    EXPECT_EQ(std::count_if(segments.begin(), segments.end(),
                            [](const auto& s) { return s.a.y == 1000 && s.b.y == 4000; }),
              13);

    DcOrdinates range(measure("zero", "in", "1"), flatAt3, 1000, origin);
    range.pp->records.at(0).angleMax = std::nanf("");
    ASSERT_EQ(range.pp->draw(), 1);
    const auto drawn = range.segments();
    // No end ticks and no rings; every position keeps its ordinate and tick.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& s) { return s.a.y == s.b.y; }), 0);
    EXPECT_EQ(drawn.size(), 15u * 2);
}
