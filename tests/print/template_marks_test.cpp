// Reference arrows, their letters and the centre marks of holes, read from
// the DXF drawing where the coordinates arrive unrounded.
#include "template_fixture.h"

#include "geometry/geom_constants.h"
#include "print/template_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

float at3(float) { return 3; }

struct Marks {
    std::vector<std::vector<std::pair<double, double>>> lines;  // (arc, axial)
    std::vector<std::pair<std::string, std::pair<double, double>>> texts;
};

// Draws into DXF after measuring; the marks are on the guidelines layer.
Marks drawMarks(TemplateOn& t, int flags = LF_WRAPSEAM)
{
    t.setup(flags);
    EXPECT_EQ(t.layout->preparePaths(1), 0);
    CapturedDxf dxf(t.layout.get());
    t.layout->dxfOut = &dxf.out;
    t.layout->drawTemplate(nullptr);
    dxf.out.flush();
    t.layout->dxfOut = nullptr;
    Marks m;
    for (const CapturedEntity& e : dxf.entities()) {
        if (e.layer != "Guidelines")
            continue;
        if (e.text) {
            m.texts.push_back({e.text->text, {e.points[0].first, -e.points[0].second}});
        } else if (e.points.size() > 1) {
            m.lines.emplace_back();
            for (auto [x, y] : e.points)
                m.lines.back().push_back({x, -y});
        }
    }
    return m;
}

const double kU = 4 * M_PI / 22;  // circumference of radius 2 / 22

}  // namespace

// Quadrant 3 (0 degrees) of a first-end cut at axial 3: the arrow's far point
// is one arrow size U from the quadrant point, along the axis away from the
// far reference point unless a tag fixes the direction.
TEST(TemplateMarks, ArrowDirectionsAndLetters)
{
    struct Case {
        const char* name;
        int tag;
        int flip;
        double dAxial, dArc;  // far point minus quadrant point, in U
    } cases[] = {
        {"towards the reference", 0, 0, 1, 0},
        {"fixed 8", 8, 0, 1, 0},
        {"fixed 24", 24, 0, 0, 1},
        {"fixed 40", 40, 0, -1, 0},
        {"fixed 56", 56, 0, 0, -1},
        {"mirrored", 0, 1, -1, 0},
    };
    for (const Case& c : cases) {
        TemplateOn t(pipePart(2), {});
        t.setQuadrant(0, 3, 0.5f);
        t.setQuadrant(3, 3, 0.5f, c.tag);
        TemplateView* v = t.addLine(0, PM_ENDCUT, 0, 0, VIEW_PRIMARY, -GEOM_PI, GEOM_PI, 72, at3);
        v->flip = c.flip;
        const Marks m = drawMarks(t);
        ASSERT_EQ(m.lines.size(), 1u) << c.name;
        const auto& arrow = m.lines[0];
        ASSERT_EQ(arrow.size(), 5u) << c.name;
        const double qAxial = c.flip ? -3 : 3, qArc = c.flip ? -1 : 1;
        EXPECT_NEAR(arrow[0].first, qArc, 1e-5) << c.name;
        EXPECT_NEAR(arrow[0].second, qAxial, 1e-5) << c.name;
        EXPECT_EQ(arrow[4], arrow[0]) << c.name;
        EXPECT_NEAR(arrow[2].second - qAxial, c.dAxial * kU, 1e-4) << c.name;
        EXPECT_NEAR(arrow[2].first - qArc, c.dArc * kU, 1e-4) << c.name;
        // Barbs at 0.825 U, turned 0.1444 pi either side of the shaft.
        for (int b : {1, 3}) {
            const double ax = arrow[b].second - qAxial, ar = arrow[b].first - qArc;
            EXPECT_NEAR(std::hypot(ax, ar), 0.825 * kU, 1e-4) << c.name;
            const double cosine = (ax * c.dAxial + ar * c.dArc) / std::hypot(ax, ar);
            EXPECT_NEAR(cosine, std::cos(0.1444 * M_PI), 1e-4) << c.name;
        }
        // The letter is centred 0.6 U along the arrow (DXF: 0.12 wide, 0.22 high).
        ASSERT_EQ(m.texts.size(), 1u) << c.name;
        // A mirrored line runs the other way round: it reads as the second end.
        EXPECT_EQ(m.texts[0].first, c.flip ? "2" : "1") << c.name;
        EXPECT_NEAR(m.texts[0].second.first, qArc + 0.6 * c.dArc * kU - 0.06, 1e-4) << c.name;
        EXPECT_NEAR(m.texts[0].second.second, qAxial + 0.6 * c.dAxial * kU - 0.11, 1e-4) << c.name;
    }
}

TEST(TemplateMarks, NoArrowWhereNotAskedFor)
{
    struct Case {
        const char* name;
        int tag;
        int viewFlags;
        const char* guidelines;
    } cases[] = {
        {"no-arrow tag", QUADRANT_NO_ARROW, VIEW_PRIMARY, "SOLID"},
        {"not a reference view", 0, 0, "SOLID"},
        {"guidelines none", 0, VIEW_PRIMARY, "NONE"},
    };
    for (const Case& c : cases) {
        TemplateOn t(pipePart(2), {{"LineStyleGuidelines", c.guidelines}});
        t.setQuadrant(3, 3, 0.5f, c.tag);
        t.addLine(0, PM_ENDCUT, 0, 0, c.viewFlags, -GEOM_PI, GEOM_PI, 72, at3);
        const Marks m = drawMarks(t);
        EXPECT_TRUE(m.lines.empty()) << c.name;
        EXPECT_TRUE(m.texts.empty()) << c.name;
    }
}

// Quadrant 2: a closed triangle of barbs at 0.9 U; its size follows the
// arrow size factor of small parts.
TEST(TemplateMarks, ArrowSizeOfSmallParts)
{
    struct Case {
        const char* name;
        ComponentAnswer part;
        double size;  // S x U
        const char* units = "in";
    } cases[] = {
        {"pipe 2", pipePart(2), kU},
        {"pipe 0.25", pipePart(0.25f), 0.25},  // U at its least
        {"pipe 0.1", pipePart(0.1f), 0.25 * 0.5},
        {"plate 0.1", platePart(0.1f), 0.25},
        {"pipe 50.8 mm", pipePart(50.8f), 2 * M_PI * 50.8 / 22, "mm"},
    };
    for (const Case& c : cases) {
        TemplateOn t(c.part, {}, c.units);
        t.setQuadrant(2, 3, 0.4f, 40);
        t.addLine(0, PM_ENDCUT, 0, 0, VIEW_PRIMARY, -GEOM_PI, GEOM_PI, 72, at3);
        const Marks m = drawMarks(t, c.part.type == 2 ? LF_WRAPSEAM | LF_PLATE : LF_WRAPSEAM);
        ASSERT_EQ(m.lines.size(), 1u) << c.name;
        const auto& arrow = m.lines[0];
        ASSERT_EQ(arrow.size(), 4u) << c.name;
        for (int b : {1, 2}) {
            const double ax = arrow[b].second - arrow[0].second, ar = arrow[b].first - arrow[0].first;
            EXPECT_NEAR(std::hypot(ax, ar), 0.9 * c.size, 1e-4 * c.size) << c.name;
            EXPECT_NEAR(-ax / std::hypot(ax, ar), std::cos(0.1222 * M_PI), 1e-4) << c.name;
        }
        const double S = c.part.radius1 < 0.2f && c.part.type != 2 ? 5 * c.part.radius1 : 1;
        const double mm = std::strcmp(c.units, "mm") == 0 ? 25.4 : 1;
        ASSERT_EQ(m.texts.size(), 1u) << c.name;
        EXPECT_NEAR(m.texts[0].second.first, arrow[0].first - 0.06 * mm * S, 1e-4 * mm) << c.name;
    }
}

TEST(TemplateMarks, LettersByCutKind)
{
    struct Case {
        int kind;
        int reversed;
        const char* letter;  // null: none
    } cases[] = {{PM_ENDCUT, 0, "1"}, {PM_ENDCUT, 1, "2"}, {PM_HOLECUT, 1, "H"}, {PM_PLUGCUT, 1, "P"}, {PM_NONE, 1, nullptr}};
    for (const Case& c : cases) {
        TemplateOn t(pipePart(2), {});
        t.setQuadrant(3, 3, 0.5f, 40);
        t.addLine(0, c.kind, c.reversed, 0, VIEW_PRIMARY, -GEOM_PI, GEOM_PI, 72, at3);
        const Marks m = drawMarks(t);
        EXPECT_EQ(m.lines.size(), 1u) << c.kind;
        if (c.letter) {
            ASSERT_EQ(m.texts.size(), 1u) << c.kind;
            EXPECT_EQ(m.texts[0].first, c.letter);
        } else {
            EXPECT_TRUE(m.texts.empty());
        }
    }
}

// A hole's centre cross: along the arc and along the axis, U long, each end
// with two barbs; U from the hole's length (a plug's third of it).
TEST(TemplateMarks, CentreCrossOfHolesAndPlugs)
{
    const std::vector<std::pair<float, float>> square{{3.5f, -1}, {3.5f, 1}, {5, 1}, {5, -1}, {3.5f, -1}};
    for (int kind : {PM_HOLECUT, PM_PLUGCUT}) {
        TemplateOn t(pipePart(2), {});
        t.setQuadrant(0, 4.25f, 0);
        t.addPoints(0, kind, 1, 0, VIEW_PRIMARY, square);
        const Marks m = drawMarks(t);
        const double U = kind == PM_HOLECUT ? 7.0 / 22 : 0.25;
        const double h = U / 2, b = 0.05 * U, s = 0.02 * U;
        ASSERT_EQ(m.lines.size(), 6u) << kind;
        const std::vector<std::vector<std::pair<double, double>>> expected{
            {{-h, 4.25}, {h, 4.25}},
            {{-h + s, 4.25 + b}, {-h, 4.25}, {-h + s, 4.25 - b}},
            {{h - s, 4.25 + b}, {h, 4.25}, {h - s, 4.25 - b}},
            {{0, 4.25 - h}, {0, 4.25 + h}},
            {{b, 4.25 - h + s}, {0, 4.25 - h}, {-b, 4.25 - h + s}},
            {{b, 4.25 + h - s}, {0, 4.25 + h}, {-b, 4.25 + h - s}},
        };
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(m.lines[i].size(), expected[i].size()) << kind << " " << i;
            for (size_t j = 0; j < expected[i].size(); ++j) {
                EXPECT_NEAR(m.lines[i][j].first, expected[i][j].first, 1e-5) << kind << " " << i << " " << j;
                EXPECT_NEAR(m.lines[i][j].second, expected[i][j].second, 1e-5) << kind << " " << i << " " << j;
            }
        }
        EXPECT_TRUE(m.texts.empty());
    }
}

// Without a centre point a hole's arrows aim from the mean of its points:
// away from it for a hole, towards it for a plug.
TEST(TemplateMarks, HoleWithoutCentreAimsAtItsMeanPoint)
{
    const std::vector<std::pair<float, float>> square{{3.5f, -1}, {3.5f, 1}, {5, 1}, {5, -1}, {3.5f, -1}};
    double meanAxial = 0, meanArc = 0;
    for (auto [x, y] : square)
        meanAxial += x / 5.0, meanArc += y / 5.0;
    for (int kind : {PM_HOLECUT, PM_PLUGCUT}) {
        TemplateOn t(pipePart(2), {});
        t.setQuadrant(1, 3.5f, 0);
        t.addPoints(0, kind, 1, 0, VIEW_PRIMARY, square);
        const Marks m = drawMarks(t);
        ASSERT_EQ(m.lines.size(), 1u) << kind;  // no centre cross
        const auto& arrow = m.lines[0];
        ASSERT_EQ(arrow.size(), 4u);
        const double U = kind == PM_HOLECUT ? 7.0 / 22 : 0.25;
        const double toward = kind == PM_PLUGCUT ? 1 : -1;
        const double len = std::hypot(meanAxial - 3.5, meanArc);
        // The barbs' midpoint lies 0.9 U cos(0.1222 pi) along the aim.
        const double midAxial = (arrow[1].second + arrow[2].second) / 2 - 3.5;
        const double midArc = (arrow[1].first + arrow[2].first) / 2;
        const double along = 0.9 * U * std::cos(0.1222 * M_PI) * toward;
        EXPECT_NEAR(midAxial, along * (meanAxial - 3.5) / len, 1e-4) << kind;
        EXPECT_NEAR(midArc, along * meanArc / len, 1e-4) << kind;
    }
}

// On a cone an end cut's arrows aim along the generatrix through the apex:
// the apex of a cone widening towards end 2 lies beyond end 1, the slant
// sqrt(4^2 + 1^2) before it on the development, and a first-end cut's arrow
// reaches away from it as on a pipe.
TEST(TemplateMarks, ConeEndCutAimsFromTheApex)
{
    TemplateOn t(conePart(1, 2, 4), {});
    t.setQuadrant(3, 1, 0);
    t.addLine(0, PM_ENDCUT, 0, 0, VIEW_PRIMARY, -GEOM_PI, GEOM_PI, 72, [](float) { return 1.0f; });
    const Marks m = drawMarks(t);
    ASSERT_EQ(m.lines.size(), 1u);
    const auto& arrow = m.lines[0];
    ASSERT_EQ(arrow.size(), 5u);
    EXPECT_NEAR(-t.shape()->eval(11, 0), -std::sqrt(17.0), 1e-4);
    const double U = 2 * M_PI * 1 / 22;  // the line's circumference at radius1
    EXPECT_NEAR(arrow[2].second - arrow[0].second, U, 1e-4);
    EXPECT_NEAR(arrow[2].first - arrow[0].first, 0, 1e-4);
}
