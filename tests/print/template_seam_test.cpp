// A line drawn across the seam of a wrap-around template ends on one edge
// and goes on from the other; plates are never split. One table of seam
// cases checks the printed, exported and 3D outputs together.
#include "template_fixture.h"

#include "geometry/geom_constants.h"
#include "geometry/template_seam.h"
#include "model3d/paper_template.h"
#include "print/dash_pen.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// ---- One table of seam cases, each drawn the three ways a template leaves
// the program: printed (a recording context), exported (the DXF drawing of
// the export) and laid on the part (the 3D paper template). The three agree,
// no stroke crosses the template, and a line's drawn length is its own.

namespace {

struct SeamCase {
    const char* name;
    ComponentAnswer part;
    int kind;
    // Template points (axial, arc) as a module stores them: on a pipe every
    // angle within -pi..pi, so a line across the seam jumps a turn.
    std::vector<std::pair<float, float>> points;
    size_t pieces;       // printed pieces
    double length;       // the line's own length (its unwrapped polyline)
    bool allRound;       // goes once round the pipe: length is the circumference
};

constexpr float kR = 2;
constexpr double kHalfWidth = GEOM_PI_D * kR;

// (axial, arc) of a point at angle a (moved into one turn) on the pipe.
std::pair<float, float> onPipe(float axial, float a)
{
    while (a > GEOM_PI)
        a -= GEOM_TWO_PI;
    while (a < -GEOM_PI)
        a += GEOM_TWO_PI;
    return {axial, a * kR};
}

// The length of the polyline through (axial, angle) pairs, without wrapping.
double polylineLength(const std::vector<std::pair<double, double>>& axialArc)
{
    double sum = 0;
    for (size_t i = 1; i < axialArc.size(); ++i)
        sum += std::hypot(axialArc[i].first - axialArc[i - 1].first, axialArc[i].second - axialArc[i - 1].second);
    return sum;
}

SeamCase acrossTheSeam()
{
    SeamCase c{"a line across the seam", pipePart(kR), PM_ENDCUT, {}, 2, 0, false};
    std::vector<std::pair<double, double>> unwrapped;
    for (float a : steps(2.5f, 3.8f, 0.1f)) {
        c.points.push_back(onPipe(axialAt(a), a));
        unwrapped.push_back({axialAt(a), a * kR});
    }
    c.length = polylineLength(unwrapped);
    return c;
}

SeamCase endingOnTheSeam()
{
    SeamCase c{"a line ending on the seam", pipePart(kR), PM_ENDCUT, {}, 1, 0, false};
    std::vector<std::pair<double, double>> unwrapped;
    for (float a : steps(2.0f, GEOM_PI, 0.1f)) {
        c.points.push_back(onPipe(axialAt(a), a));
        unwrapped.push_back({axialAt(a), a * kR});
    }
    c.length = polylineLength(unwrapped);
    return c;
}

SeamCase fromPlusPiOnFromMinusPi()
{
    // As an end cut is stored: its seam point at +pi, then from just past
    // -pi round to the seam again, given as -pi.
    SeamCase c{"a line from +pi, on from -pi", pipePart(kR), PM_ENDCUT, {}, 1, GEOM_TWO_PI * kR, true};
    c.points.push_back({1, GEOM_PI * kR});
    for (float a : steps(-GEOM_PI + 0.1f, GEOM_PI - 0.1f, 0.1f))
        c.points.push_back({1, a * kR});
    c.points.push_back({1, -GEOM_PI * kR});
    return c;
}

SeamCase holeAcrossTheSeam()
{
    // A closed hole line centred on the seam, its last point its first.
    SeamCase c{"a closed hole across the seam", pipePart(kR), PM_HOLECUT, {}, 2, 0, false};
    const int n = 48;
    const float rho = 0.8f;
    std::vector<std::pair<double, double>> unwrapped;
    for (int i = 0; i <= n; ++i) {
        const float t = GEOM_TWO_PI * static_cast<float>(i % n) / n;
        const float axial = 3 + rho * std::cos(t);
        const float arc = GEOM_PI * kR + rho * std::sin(t);
        c.points.push_back(onPipe(axial, arc / kR));
        unwrapped.push_back({axial, arc});
    }
    c.length = polylineLength(unwrapped);
    return c;
}

SeamCase plateNeverSplit()
{
    // On a plate the arc runs on past where a pipe's seam would be.
    SeamCase c{"a plate that is never split", platePart(kR), PM_ENDCUT, {}, 1, 0, false};
    std::vector<std::pair<double, double>> line;
    for (float a : steps(2.5f, 3.8f, 0.1f)) {
        c.points.push_back({axialAt(a), a * kR});
        line.push_back({axialAt(a), a * kR});
    }
    c.length = polylineLength(line);
    return c;
}

using Piece = std::vector<std::pair<double, double>>;  // (arc, axial)

double arcLength(const Piece& line)
{
    double sum = 0;
    for (size_t i = 1; i < line.size(); ++i)
        sum += std::hypot(line[i].first - line[i - 1].first, line[i].second - line[i - 1].second);
    return sum;
}

// Distance from p to the nearest segment of the pieces.
double distanceToPieces(const std::vector<Piece>& pieces, std::pair<double, double> p)
{
    double best = 1e30;
    for (const Piece& line : pieces)
        for (size_t i = 1; i < line.size(); ++i) {
            const auto a = line[i - 1], b = line[i];
            const double dx = b.first - a.first, dy = b.second - a.second;
            const double len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(p.first - a.first - t * dx, p.second - a.second - t * dy));
        }
    return best;
}

}  // namespace

TEST(TemplateSeam, PrintDxfAndThePaperTemplateAgreeOnEverySeamCase)
{
    const SeamCase cases[] = {acrossTheSeam(), endingOnTheSeam(), fromPlusPiOnFromMinusPi(), holeAcrossTheSeam(),
                              plateNeverSplit()};
    // Each case on its own: a failed assertion ends that case only.
    auto check = [](const SeamCase& c) {
        SCOPED_TRACE(c.name);
        const bool plate = c.part.type == SHAPE_PLATE;
        TemplateOn t(c.part, {{"LineStyleExternal", "SOLID"}, {"LineStyleAxis", "NONE"}});
        t.addPoints(0, c.kind, 0, 0, VIEW_NO_MEAN_LENGTH, c.points);
        CutPath* line = t.store().templatePath(PS_PRINT, 0, 0, 0);
        line->joint = &t.test.joint;
        line->component = 0;
        t.store().templatePath(PS_DISP, 0, 0, 0)->joint = &t.test.joint;
        t.setup(LF_WRAPSEAM | (plate ? LF_PLATE : 0));
        ASSERT_EQ(t.layout->wrapFactor, 1.0f);

        // Printed.
        ASSERT_EQ(t.layout->preparePaths(1), 0);
        t.layout->originX = t.layout->extents.x;
        t.layout->originY = t.layout->extents.y;
        t.drawOnDc();
        std::vector<Piece> printed;
        for (const DrawnLine& l : t.drawnIn(TemplateOn::kExternal))
            printed.push_back(l.points);

        // Exported: the export's drawing pass, the lines on their layer.
        CapturedDxf dxf(t.layout.get());
        t.layout->hdc = nullptr;
        ASSERT_NE(t.layout->renderDxf(&dxf.out), DXF_RENDER_NOTHING);
        dxf.out.flush();
        std::vector<Piece> exported;
        for (const CapturedEntity& e : dxf.entities()) {
            if (e.kind != DXF_POLYLINE || e.layer != "External")
                continue;
            Piece p;
            for (auto [x, y] : e.points)
                p.push_back({x, -y});  // the DXF drawing turns the axial value over
            exported.push_back(p);
        }
        t.layout->dxfOut = nullptr;

        // Laid on the part: the 3D paper template, the line's length unwrapped.
        ShapeParams* shape = t.shape();
        t.test.liftTo3D = true;
        const float length = seam_length(shape, *line);
        model3d_addtemplate(&t.test.joint, 0, 0, shape, kR, "in", 0, length, line, nullptr, 0);
        const std::vector<CutPoint> lifted = t.test.lifted;

        // The printed and exported pieces are the same lines.
        ASSERT_EQ(printed.size(), c.pieces);
        ASSERT_EQ(exported.size(), c.pieces);
        const double dxOffset = exported[0].front().first - printed[0].front().first;
        const double dyOffset = exported[0].front().second - printed[0].front().second;
        for (size_t k = 0; k < c.pieces; ++k) {
            ASSERT_EQ(exported[k].size(), printed[k].size()) << k;
            for (size_t i = 0; i < printed[k].size(); ++i) {
                EXPECT_NEAR(exported[k][i].first - dxOffset, printed[k][i].first, 0.003) << k << " " << i;
                EXPECT_NEAR(exported[k][i].second - dyOffset, printed[k][i].second, 0.003) << k << " " << i;
            }
        }

        // No stroke crosses the template, and every piece of a split line
        // ends or starts on an edge.
        double printedLength = 0, exportedLength = 0;
        for (const Piece& p : printed) {
            printedLength += arcLength(p);
            for (size_t i = 1; i < p.size(); ++i)
                EXPECT_LT(std::fabs(p[i].first - p[i - 1].first), kHalfWidth);
            if (!plate) {
                for (const auto& q : p) {
                    EXPECT_LE(std::fabs(q.first), kHalfWidth + 0.003);
                }
            }
        }
        for (const Piece& p : exported) {
            exportedLength += arcLength(p);
            for (size_t i = 1; i < p.size(); ++i)
                EXPECT_LT(std::fabs(p[i].first - p[i - 1].first), kHalfWidth);
        }
        if (c.pieces == 2) {
            EXPECT_NEAR(std::fabs(printed[0].back().first), kHalfWidth, 0.003);
            EXPECT_NEAR(std::fabs(printed[1].front().first), kHalfWidth, 0.003);
        }

        // Every output is as long as the line: the seam adds nothing.
        EXPECT_NEAR(printedLength, c.length, 0.01);
        EXPECT_NEAR(exportedLength, c.length, 1e-3);
        EXPECT_NEAR(length, c.length, 1e-3);
        EXPECT_NEAR(line->length(), c.length, 1e-3);
        if (c.allRound) {
            EXPECT_NEAR(length, GEOM_TWO_PI * kR, 1e-3);
        }

        // The paper template: every point of the line once, in order, on
        // the part; its chords are short, it is as long as the line, and
        // unrolled it lies on the printed pieces.
        ASSERT_EQ(lifted.size(), c.points.size());
        double chords = 0;
        for (size_t i = 0; i < lifted.size(); ++i) {
            if (i > 0) {
                const CutPoint& a = lifted[i - 1];
                const CutPoint& b = lifted[i];
                const double chord = std::sqrt(double(b.x - a.x) * (b.x - a.x) + double(b.y - a.y) * (b.y - a.y) +
                                               double(b.z - a.z) * (b.z - a.z));
                EXPECT_LT(chord, 0.5 * kR) << i;
                chords += chord;
            }
            if (plate)
                continue;
            const CutPoint& p = lifted[i];
            EXPECT_NEAR(std::hypot(p.x, p.y), kR, 1e-4) << i;
            const double arc = std::atan2(p.x, p.y) * kR;
            // A point on the seam lies on both edges.
            const double d = std::min({distanceToPieces(printed, {arc, p.z}),
                                       distanceToPieces(printed, {arc - 2 * kHalfWidth, p.z}),
                                       distanceToPieces(printed, {arc + 2 * kHalfWidth, p.z})});
            EXPECT_LT(d, 0.003) << i;
        }
        EXPECT_NEAR(chords, c.length, 2e-3 * c.length);
    };
    for (const SeamCase& c : cases)
        check(c);
}
