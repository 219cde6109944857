// The pad's hole and outline against closed forms of a branch on a header,
// in inches and millimetres: the hole is the hidden joint's header line,
// the rectangle's sides lie on the hole's grown box, the offset shapes end
// at their extensions, and each material lays the template out as it says.
#include "repad_fixture.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>

#include "app/host/module_messages.h"

namespace {

constexpr double PI = 3.14159265358979;

struct Units {
    const char* name;
    double k;  // the joint's units per inch
};
const Units UNITS[] = {{"in", 1.0}, {"mm", 25.4}};

using RepadGeometry = RepadTest;

// The template lines a pad makes, by (end, kind).
const std::array<int, 2> LINES[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};

// A pad at Theta 90, Offset 0 of these sizes (inches, scaled to the units).
void sized(JointWindow* pad, const Units& u, double header, double branch, double thick)
{
    pad->paramS("Units", u.name, 0);
    for (auto [name, value] : {std::pair<const char*, double>{"HeaderOD", header}, {"BranchOD", branch},
                               {"MainThick", thick}, {"Width", 1.0}, {"LengthA", 1.0}, {"LengthB", 1.0},
                               {"Radius", 1.0}}) {
        char text[64];
        std::snprintf(text, sizeof text, "%.9g", value * u.k);
        pad->paramS(name, text, 0);
    }
    pad->paramS("Theta", "90", 0);
    pad->paramS("Offset", "0", 0);
}

struct Box {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
};

Box boxOf(const CutPath* path)
{
    Box b;
    for (const CutPoint* p : path->points) {
        b.minX = std::min(b.minX, static_cast<double>(p->x));
        b.maxX = std::max(b.maxX, static_cast<double>(p->x));
        b.minY = std::min(b.minY, static_cast<double>(p->y));
        b.maxY = std::max(b.maxY, static_cast<double>(p->y));
    }
    return b;
}

// The radii of a pad at Theta 90, Offset 0.
struct Radii {
    double ro, rm, rh, rb;
    // Half the height round the header of the hole's box: the inside line
    // (radius rh) mapped at ro reaches ro asin(rb / rh).
    double holeHalfHeight() const { return ro * std::asin(rb / rh); }
    double w(double width) const { return ro / rm * width; }
};

Radii radiiOf(JointWindow* pad)
{
    const double D = pad->getF("HeaderOD"), T = pad->getF("MainThick");
    return {D / 2 + T, D / 2 + T / 2, D / 2, pad->getF("BranchOD") / 2.0};
}

bool finite(const CutPath* path)
{
    for (const CutPoint* p : path->points)
        if (!std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z) || !std::isfinite(p->param) ||
            !std::isfinite(p->angle))
            return false;
    return true;
}

}  // namespace

TEST_F(RepadGeometry, TheHoleIsTheHiddenJointsHeaderLineOnBothSurfaces)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    for (const Units& u : UNITS) {
        SCOPED_TRACE(u.name);
        sized(p, u, 6, 4, 0.5);
        p->paramS("Material", "pad", 0);
        ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
        JointWindow* h = hidden(p);
        const Radii r = radiiOf(p);
        // Point for point the hidden joint's header lines.
        for (int kind : {0, 1}) {
            const CutPath* mine = cutLine(p, 0, 0, kind);
            const CutPath* theirs = cutLine(h, 0, 0, kind);
            ASSERT_GT(mine->count(), 20);
            ASSERT_EQ(mine->count(), theirs->count());
            for (int i = 0; i < mine->count(); ++i) {
                EXPECT_EQ(mine->points[static_cast<size_t>(i)]->x, theirs->points[static_cast<size_t>(i)]->x);
                EXPECT_EQ(mine->points[static_cast<size_t>(i)]->z, theirs->points[static_cast<size_t>(i)]->z);
            }
            // On the pad's outside (kind 0) or the header pipe's surface, and on the branch.
            const double onto = kind == 0 ? r.ro : r.rh;
            for (const CutPoint* q : mine->points) {
                EXPECT_NEAR(std::hypot(q->x, q->y), onto, 1e-3 * u.k);
                EXPECT_NEAR(std::hypot(q->x, q->z), r.rb, 1e-3 * u.k);
            }
        }
        // Unrolled on the outside surface: |x| = sqrt(rb^2 - ro^2 sin^2(y / ro)).
        const CutPath* A = templateLine(p, 1, 0, 0);
        ASSERT_GT(A->count(), 20);
        for (const CutPoint* q : A->points) {
            const double s = std::sin(q->y / r.ro);
            EXPECT_NEAR(std::fabs(q->x), std::sqrt(std::max(0.0, r.rb * r.rb - r.ro * r.ro * s * s)), 0.05 * u.k);
        }
        // "pad" material: the printed template is that line as it is.
        const CutPath* printed = templateLine(p, 0, 0, 0);
        ASSERT_EQ(printed->count(), A->count());
        for (int i = 0; i < A->count(); ++i)
            EXPECT_EQ(printed->points[static_cast<size_t>(i)]->y, A->points[static_cast<size_t>(i)]->y);
    }
}

TEST_F(RepadGeometry, TheRectanglesSidesLieOnTheHolesGrownBox)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    for (const Units& u : UNITS) {
        SCOPED_TRACE(u.name);
        sized(p, u, 6, 4, 0.5);
        set(p, "LengthA", 2 * u.k);
        set(p, "LengthB", 0.5 * u.k);
        set(p, "Radius", "0");
        ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
        const Radii r = radiiOf(p);
        const double top = r.holeHalfHeight() + r.w(u.k);
        const CutPath* P = templateLine(p, 1, 1, 0);
        const Box b = boxOf(P);
        EXPECT_NEAR(b.maxX, r.rb + 2 * u.k, 0.05 * u.k);
        EXPECT_NEAR(b.minX, -r.rb - 0.5 * u.k, 0.05 * u.k);
        EXPECT_NEAR(b.maxY, top, 0.05 * u.k);
        EXPECT_NEAR(b.minY, -top, 0.05 * u.k);
        // Every point on a side, the five corners in order, and the runs'
        // counts from the hole line's n points.
        const int n = cutLine(p, 0, 0, 0)->count();
        EXPECT_EQ(P->count(), 6 + (n / 4 - 1) * 2 + (n / 8 - 1) * 2 + (n / 2 - 1));
        for (const CutPoint* q : P->points) {
            const bool side = std::fabs(q->x - b.maxX) < 1e-4 * u.k || std::fabs(q->x - b.minX) < 1e-4 * u.k ||
                              std::fabs(q->y - b.maxY) < 1e-4 * u.k || std::fabs(q->y - b.minY) < 1e-4 * u.k;
            EXPECT_TRUE(side) << q->x << " " << q->y;
        }
        const CutPoint* first = P->points.front();
        EXPECT_FLOAT_EQ(first->x, static_cast<float>(b.maxX));
        EXPECT_NEAR(first->y, 0.0, 1e-3 * u.k);
        EXPECT_EQ(P->points.back()->x, first->x);
        EXPECT_EQ(P->points.back()->y, first->y);
        EXPECT_EQ(P->reversed, 0);
        EXPECT_EQ(P->kind, 2);
        EXPECT_NEAR(P->circumference, 2 * PI * r.ro, 1e-3 * u.k);
    }
}

TEST_F(RepadGeometry, TheRoundedRectanglesArcsMeetItsSidesAndTooLargeARadiusIsReported)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    for (const Units& u : UNITS) {
        SCOPED_TRACE(u.name);
        sized(p, u, 6, 4, 0.5);
        const double radius = 0.75 * u.k;
        set(p, "Radius", radius);
        ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
        const CutPath* P = templateLine(p, 1, 1, 0);
        const Box b = boxOf(P);
        const Radii r = radiiOf(p);
        EXPECT_NEAR(b.maxY, r.holeHalfHeight() + r.w(u.k), 0.05 * u.k);
        EXPECT_NEAR(b.maxX, r.rb + u.k, 0.05 * u.k);
        // On a side, or on the quarter circle of its corner.
        double longest = 0;
        for (int i = 0; i < P->count(); ++i) {
            const CutPoint& q = *P->points[static_cast<size_t>(i)];
            const double cx = q.x > b.maxX - radius ? b.maxX - radius : q.x < b.minX + radius ? b.minX + radius : q.x;
            const double cy = q.y > b.maxY - radius ? b.maxY - radius : q.y < b.minY + radius ? b.minY + radius : q.y;
            const bool corner = cx != q.x && cy != q.y;
            if (corner)
                EXPECT_NEAR(std::hypot(q.x - cx, q.y - cy), radius, 1e-3 * u.k);
            else
                EXPECT_TRUE(std::fabs(q.x - b.maxX) < 1e-3 * u.k || std::fabs(q.x - b.minX) < 1e-3 * u.k ||
                            std::fabs(q.y - b.maxY) < 1e-3 * u.k || std::fabs(q.y - b.minY) < 1e-3 * u.k);
            if (i > 0) {
                const CutPoint& prev = *P->points[static_cast<size_t>(i - 1)];
                longest = std::max(longest, std::hypot(static_cast<double>(q.x - prev.x), static_cast<double>(q.y - prev.y)));
            }
        }
        // No jump: arcs start where the runs end.
        EXPECT_LT(longest, (b.maxY - b.minY) / 4);

        // Exactly half the box's height posts nothing; above both limits two
        // messages, the height's first.
        const double halfHeight = (b.maxY - b.minY) / 2, halfLength = (b.maxX - b.minX) / 2;
        ASSERT_GT(halfHeight, halfLength);
        set(p, "Radius", halfHeight);
        p->pathsFor(0, PS_DISP);
        int limits = 0;
        for (const Message& m : p->messages.messages)
            limits += m.text.rfind("Pad Radius too large. Maximum allowed: ", 0) == 0;
        EXPECT_EQ(limits, 1);  // the length alone
        set(p, "Radius", halfHeight * 1.01);
        EXPECT_NE(p->pathsFor(0, PS_DISP), 0);
        std::vector<double> maxima;
        for (const Message& m : p->messages.messages)
            if (m.text.rfind("Pad Radius too large. Maximum allowed: ", 0) == 0) {
                EXPECT_EQ(m.code, 0xFFFF);
                maxima.push_back(std::atof(m.text.c_str() + 39));
            }
        ASSERT_EQ(maxima.size(), 2u);
        EXPECT_NEAR(maxima[0], r.holeHalfHeight() + r.w(u.k), 0.05 * u.k);
        EXPECT_NEAR(maxima[1], r.rb + u.k, 0.05 * u.k);
        // The outline is still built with the radius as given.
        EXPECT_GT(templateLine(p, 1, 1, 0)->count(), 8);
        set(p, "Radius", 0.25 * u.k);
    }
}

TEST_F(RepadGeometry, OffsetShapesEndAtTheirExtensionsAndKeepTheWidthRoundTheHeader)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* shape;
        double width, lengthA, lengthB;
        double right, left;  // where the ends go, in inches past the hole
    };
    for (const Units& u : UNITS) {
        for (const Case& c : {Case{"constant", 1.0, 3.0, 3.0, 1.0, 1.0}, Case{"flow", 0.75, 2.0, 0.5, 2.0, 0.5},
                              Case{"constant", 0.0, 1.0, 1.0, 0.0, 0.0}}) {
            SCOPED_TRACE(std::string(u.name) + " " + c.shape + " " + std::to_string(c.width));
            sized(p, u, 6, 4, 0.5);
            set(p, "Shape", c.shape);
            set(p, "Width", c.width * u.k);
            set(p, "LengthA", c.lengthA * u.k);
            set(p, "LengthB", c.lengthB * u.k);
            ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
            const Radii r = radiiOf(p);
            const CutPath* P = templateLine(p, 1, 1, 0);
            ASSERT_GT(P->count(), 20);
            const Box b = boxOf(P);
            EXPECT_NEAR(b.maxX, r.rb + c.right * u.k, 0.05 * u.k);
            EXPECT_NEAR(b.minX, -r.rb - c.left * u.k, 0.05 * u.k);
            // Round the header the offset keeps the width from the hole's inside line.
            EXPECT_NEAR(b.maxY, r.holeHalfHeight() + r.w(c.width * u.k), 0.05 * u.k);
            EXPECT_NEAR(b.minY, -r.holeHalfHeight() - r.w(c.width * u.k), 0.05 * u.k);
            EXPECT_EQ(P->kind, 2);
            EXPECT_EQ(P->reversed, 1);
            // Every point carries the pad's outside radius, its angle and a
            // param running from -pi to pi.
            for (const CutPoint* q : P->points) {
                EXPECT_FLOAT_EQ(q->radius, static_cast<float>(r.ro));
                EXPECT_NEAR(q->angle, q->y / r.ro, 1e-5);
            }
            EXPECT_NEAR(P->points.front()->param, -PI, 1e-5);
            EXPECT_NEAR(P->points.back()->param, PI, 1e-5);
        }
    }
}

TEST_F(RepadGeometry, EachMaterialLaysTheTemplateOutAsItSays)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    for (const Units& u : UNITS) {
        sized(p, u, 6, 4, 0.5);
        set(p, "PrimaryBevel", "perpcut");
        const Radii r = radiiOf(p);
        const double T = p->getF("MainThick");
        struct Case {
            const char* material;
            double k;              // y of the template / y on the pad's outside
            double angleOfY;       // angle / y of the template
            double circumference;  // of every template line
        };
        const Case cases[] = {
            {"flat", r.rm / r.ro, 1.0, 0.0},
            {"header", r.rm / r.ro * r.rh / (r.rh - T / 2), 1 / r.rh, PI * 2 * r.rh},
            {"pad", 1.0, 0.0, 2 * PI * r.ro},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(u.name) + " " + c.material);
            set(p, "Material", c.material);
            ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
            for (const std::array<int, 2>& l : LINES) {
                const CutPath* on = templateLine(p, 1, l[0], l[1]);
                const CutPath* printed = templateLine(p, 0, l[0], l[1]);
                ASSERT_GT(on->count(), 0);
                ASSERT_EQ(printed->count(), on->count());
                EXPECT_NEAR(printed->circumference, c.circumference, 1e-3 * u.k);
                for (int i = 0; i < on->count(); ++i) {
                    const CutPoint& a = *on->points[static_cast<size_t>(i)];
                    const CutPoint& t = *printed->points[static_cast<size_t>(i)];
                    EXPECT_EQ(t.x, a.x);
                    EXPECT_NEAR(t.y, c.k * a.y, 1e-4 * u.k);
                    if (c.angleOfY != 0.0) {
                        EXPECT_EQ(t.z, 0.0f);
                        EXPECT_NEAR(t.angle, c.angleOfY * t.y, 1e-5);
                    } else {
                        EXPECT_EQ(t.angle, a.angle);
                        EXPECT_EQ(t.z, a.z);
                    }
                }
            }
            // The quadrant marks go along.
            CutPoint on, printed;
            p->paths.flatQuadrant(&on, 1, 0, 1, nullptr);
            p->paths.flatQuadrant(&printed, 0, 0, 1, nullptr);
            EXPECT_NEAR(printed.y, c.k * on.y, 1e-4 * u.k);
        }
    }
}

TEST_F(RepadGeometry, AHiddenJointThatRefusesOrGivesTooFewPointsLeavesNoInvalidPoint)
{
    JointWindow* p = pad();
    ASSERT_NE(p, nullptr);
    // A branch wider than the header passes the pad's checks, not the branch's.
    set(p, "BranchOD", "6.5");
    EXPECT_NE(p->pathsFor(0, PS_DISP), 0);
    EXPECT_TRUE(hasMessage(p, 0xFFFF, "Improper Branch Settings."));
    set(p, "BranchOD", "4");
    ASSERT_EQ(p->pathsFor(0, PS_DISP), 0);
    EXPECT_FALSE(hasMessage(p, 0xFFFF, "Improper Branch Settings."));

    // Hole lines of none to three points, for every shape and material.
    JointWindow* h = hidden(p);
    for (int n : {0, 1, 2, 3}) {
        for (const char* shape : {"rectangle", "constant", "flow"}) {
            for (const char* material : {"flat", "header", "pad"}) {
                for (const char* radius : {"0", "1"}) {
                    SCOPED_TRACE(std::to_string(n) + " " + shape + " " + material + " " + radius);
                    set(p, "Shape", shape);
                    set(p, "Material", material);
                    set(p, "Radius", radius);
                    h->pathsFor(0, PS_DISP);
                    for (int kind : {0, 1}) {
                        CutPath* line = cutLine(h, 0, 0, kind);
                        while (line->count() > n) {
                            delete line->points.back();
                            line->points.pop_back();
                        }
                    }
                    EXPECT_EQ(p->genPath(GP_BOTH, 0, PS_DISP, 0), 0);
                    for (int c : {0, 1})
                        for (const std::array<int, 2>& l : LINES)
                            EXPECT_TRUE(finite(templateLine(p, c, l[0], l[1])));
                }
            }
        }
    }
}
