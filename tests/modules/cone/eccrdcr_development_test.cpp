// The eccentric reducer's flat development: braked strips keep their 3D
// edges, rulings and diagonals; concentric ends unroll onto circles about
// one flat apex; rolled end curves keep the mid-wall circumferences; and the
// outline and end curves have the shape and order the print and the 3D
// model read.
#include "eccrdcr_fixture.h"

#include <cmath>
#include <string>

#include "geometry/geom_constants.h"

namespace {

using EccrdcrDevelopment = EccrdcrTest;

struct Shape {
    const char *od, *od2, *wall, *run, *set, *roll, *breaks;
};

class Shaped : public EccrdcrTest {
protected:
    void shape(const Shape& s)
    {
        set("MainOD", s.od);
        set("MainOD2", s.od2);
        set("MainThick", s.wall);
        set("Run", s.run);
        set("Set", s.set);
        set("Roll", s.roll);
        set("NumberOfBreaks", s.breaks);
        ASSERT_EQ(pull(), 0);
    }
};

using EccrdcrBraked = Shaped;

TEST_F(EccrdcrBraked, EveryStripKeepsItsEdgesRulingsAndDiagonals)
{
    const Shape shapes[] = {
        {"3", "5", "0.5", "6", "4", "3", "3"},     // braked, eccentric
        {"3", "5", "0.5", "6", "4", "3", "17"},
        {"8", "4", "0.25", "10", "-2", "1", "11"}, // narrowing
        {"3", "5", "0.5", "6", "0", "0", "7"},     // concentric
        {"6", "6", "0", "5", "0", "0", "4"},       // a cylinder
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::string(s.od) + "/" + s.od2 + " set " + s.set + " breaks " + s.breaks);
        shape(s);
        const CutPath *g1 = rulingFirst(), *g2 = rulingSecond(), *f1 = flatFirst(), *f2 = flatSecond();
        ASSERT_EQ(f1->count(), g1->count());
        ASSERT_EQ(f2->count(), g1->count());
        const double tol = 1e-5 * std::max(std::stod(s.od), std::stod(s.od2));
        for (int k = 0; k < g1->count(); ++k) {
            const unsigned i = static_cast<unsigned>(k);
            EXPECT_NEAR(distance2(*f1->at(i), *f2->at(i)), distance3(*g1->at(i), *g2->at(i)), tol) << "ruling " << k;
            if (k + 1 == g1->count())
                continue;
            EXPECT_NEAR(distance2(*f1->at(i), *f1->at(i + 1)), distance3(*g1->at(i), *g1->at(i + 1)), tol) << k;
            EXPECT_NEAR(distance2(*f2->at(i), *f2->at(i + 1)), distance3(*g2->at(i), *g2->at(i + 1)), tol) << k;
            // Each strip is planar (every ruling passes through one apex), so
            // its diagonal keeps its length too.
            EXPECT_NEAR(distance2(*f1->at(i), *f2->at(i + 1)), distance3(*g1->at(i), *g2->at(i + 1)), tol) << k;
        }
    }
}

TEST_F(EccrdcrDevelopment, TheMiddleRulingLiesOnTheXAxisFromTheOrigin)
{
    for (const char* breaks : {"0", "5"}) {
        set("NumberOfBreaks", breaks);
        ASSERT_EQ(pull(), 0);
        const unsigned n = static_cast<unsigned>(flatFirst()->count() / 2);
        const double w = distance3(*rulingFirst()->at(n), *rulingSecond()->at(n));
        EXPECT_EQ(flatFirst()->at(n)->x, 0.0f);
        EXPECT_EQ(flatFirst()->at(n)->y, 0.0f);
        EXPECT_NEAR(flatSecond()->at(n)->x, w, 1e-5);
        EXPECT_EQ(flatSecond()->at(n)->y, 0.0f);
        // Positive first-end angles lie towards +y.
        EXPECT_GT(flatFirst()->at(n + 1)->y, 0.0f);
        EXPECT_LT(flatFirst()->at(n - 1)->y, 0.0f);
    }
}

using EccrdcrConcentric = Shaped;

TEST_F(EccrdcrConcentric, EndCurvesLieOnCirclesAboutOneFlatApex)
{
    // Mid-wall radii r1, r2; slant L of the mid-wall frustum; the apex lies
    // r1 L / |r2 - r1| beyond the smaller end along the middle ruling.
    struct Case {
        Shape shape;
        double tol;  // exact when braked; rolled, arcs with chord angles leave about 2e-4 in
    } cases[] = {
        {{"3", "5", "0.5", "6", "0", "0", "9"}, 1e-5 * 5},
        {{"3", "5", "0.5", "6", "0", "0", "0"}, 0.05 / 25.4},
        {{"10", "4", "0.5", "3", "0", "0", "13"}, 1e-5 * 10},
        {{"10", "4", "0.5", "3", "0", "0", "0"}, 0.05 / 25.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shape.od) + "/" + c.shape.od2 + " breaks " + c.shape.breaks);
        shape(c.shape);
        const double t = std::stod(c.shape.wall);
        const double r1 = std::stod(c.shape.od) / 2 - t / 2, r2 = std::stod(c.shape.od2) / 2 - t / 2;
        const double run = std::stod(c.shape.run);
        const double slant = std::hypot(run, r2 - r1);
        const double rho1 = r1 * slant / std::fabs(r2 - r1), rho2 = r2 * slant / std::fabs(r2 - r1);
        // From the first end the apex lies back along -x when it is the smaller end.
        const double apexX = r1 < r2 ? -rho1 : rho1;
        for (int k = 0; k < flatFirst()->count(); ++k) {
            const CutPoint& a = *flatFirst()->at(static_cast<unsigned>(k));
            const CutPoint& b = *flatSecond()->at(static_cast<unsigned>(k));
            EXPECT_NEAR(std::hypot(a.x - apexX, a.y), rho1, c.tol) << k;
            EXPECT_NEAR(std::hypot(b.x - apexX, b.y), rho2, c.tol) << k;
        }
    }
}

TEST_F(EccrdcrConcentric, EqualDiametersUnrollToARectangle)
{
    // OD 4, wall 0.5: r1 = 1.75. Braked with N = 3; rolled at the print resolution, N = 70.
    struct Case {
        const char* breaks;
        int n;
        bool braked;
    } cases[] = {{"5", 3, true}, {"0", 70, false}};
    for (const Case& c : cases) {
        shape({"4", "4", "0.5", "7", "0", "0", c.breaks});
        ASSERT_EQ(flatFirst()->count(), 2 * c.n + 1) << c.breaks;
        const double chord = 2 * 1.75 * std::sin(GEOM_PI / (2 * c.n));
        const double width = 2 * c.n * (c.braked ? chord : 4 * std::asin(chord / 4));
        double least = 0, most = 0;
        for (const CutPoint* p : outline()->points) {
            EXPECT_TRUE(std::fabs(p->x) < 1e-5 || std::fabs(p->x - 7) < 1e-5) << p->x;
            least = std::min<double>(least, p->y);
            most = std::max<double>(most, p->y);
        }
        EXPECT_NEAR(most - least, width, 1e-4) << c.breaks;
        EXPECT_NEAR(most, -least, 1e-4) << c.breaks;
    }
}

TEST_F(EccrdcrDevelopment, RolledEndCurvesKeepTheMidWallCircumferences)
{
    for (const char* offset : {"0", "3"}) {
        set("Set", offset);
        set("Roll", offset);
        ASSERT_EQ(pull(), 0);
        // Mid-wall radii 1.25 and 2.25.
        const CutPath* curves[2] = {flatFirst(), flatSecond()};
        const double radii[2] = {1.25, 2.25};
        for (int e = 0; e < 2; ++e) {
            double length = 0;
            for (int k = 0; k + 1 < curves[e]->count(); ++k)
                length += distance2(*curves[e]->at(static_cast<unsigned>(k)), *curves[e]->at(static_cast<unsigned>(k + 1)));
            EXPECT_NEAR(length, 2 * GEOM_PI * radii[e], 1e-3 * 2 * GEOM_PI * radii[e]) << offset << " end " << e;
        }
    }
}

TEST_F(EccrdcrDevelopment, OutlineClosesAtTheMiddleRulingsSecondEndWithEvenParams)
{
    set("NumberOfBreaks", "7");  // N = 4
    ASSERT_EQ(pull(), 0);
    const CutPath* o = outline();
    ASSERT_EQ(o->count(), 4 * 4 + 3);
    EXPECT_EQ(o->kind, PM_PLUGCUT);
    EXPECT_EQ(o->reversed, 1);
    const CutPoint& middleSecond = *flatSecond()->at(4);
    for (const CutPoint* end : {o->points.front(), o->points.back()}) {
        EXPECT_EQ(end->x, middleSecond.x);
        EXPECT_EQ(end->y, 0.0f);
    }
    for (int i = 0; i < o->count(); ++i) {
        const CutPoint& p = *o->at(static_cast<unsigned>(i));
        EXPECT_NEAR(p.param, -GEOM_PI + 2 * GEOM_PI * i / (o->count() - 1), 1e-5) << i;
        EXPECT_EQ(p.angle, p.y) << i;
        EXPECT_EQ(p.radius, 0.0f) << i;
    }
    // The seam edges join the end curves' first and last points.
    EXPECT_EQ(o->at(4)->y, flatSecond()->at(0)->y);
    EXPECT_EQ(o->at(5)->y, flatFirst()->at(0)->y);
    EXPECT_EQ(flatFirst()->kind, PM_ENDCUT);
    EXPECT_EQ(flatFirst()->reversed, 0);
}

TEST_F(EccrdcrDevelopment, ThePrintSetRewritesTheDisplaySetsEndCurves)
{
    ASSERT_EQ(pull(PS_DISP), 0);
    set("NumberOfBreaks", "3");  // both sets dropped; only the print set pulled
    ASSERT_EQ(pull(PS_PRINT), 0);
    EXPECT_EQ(outline(PS_PRINT)->count(), 4 * 2 + 3);
    EXPECT_EQ(flatFirst()->count(), 5);
    EXPECT_EQ(flatSecond()->count(), 5);
    ASSERT_EQ(pull(PS_DISP), 0);
    EXPECT_EQ(outline(PS_DISP)->count(), 11);
}

}  // namespace
