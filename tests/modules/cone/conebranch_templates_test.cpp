// The cone branch and cone miter templates as the program makes them
// (File > New Joint, the lines pulled as the template tabs pull them),
// against closed forms of the joints, in inches and in millimetres.
#include "cone_fixture.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <string>

#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"

namespace {

inline constexpr int CONEBRANCH_MODULE_INDEX = 3;
inline constexpr int CONEMITER_MODULE_INDEX = 4;

struct Entry {
    const char* name;
    double value;  // in inches; lengths are scaled for millimetres
    bool length;
};

}  // namespace

class ConeTemplateTest : public ConeTest {
protected:
    // A new joint of the class, its lengths given in inches and written in
    // the joint's units, its lines pulled for both components.
    JointWindow* joint(int moduleIndex, bool mm, std::initializer_list<Entry> setup)
    {
        JointWindow* j = newJoint(moduleIndex);
        EXPECT_NE(j, nullptr);
        if (!j)
            return nullptr;
        set(j, "Units", mm ? "mm" : "in");
        for (const Entry& s : setup)
            set(j, s.name, s.length && mm ? s.value * 25.4 : s.value);
        j->pathsFor(0, PS_DISP);
        j->pathsFor(1, PS_DISP);
        return j;
    }
    static const CutPath* tpl(JointWindow* j, int c, int kind) { return j->paths.templatePath(PS_DISP, c, 0, kind); }
    static const CutPath* cut(JointWindow* j, int c, int kind) { return j->paths.cutLine(PS_DISP, c, 0, kind); }
};

// A pipe branch of radius r on a pipe header of radius R at 90 degrees: the
// branch's outside template x(s) = sqrt(R^2 - r^2 sin^2(s / r)); the
// header's hole, where it meets the branch's bore ri, |x| = sqrt(ri^2 - R^2
// sin^2(y / R)); both within 0.05 mm, and the branch template spans the
// branch's circumference.
TEST_F(ConeTemplateTest, PipeTeeTemplatesMatchTheirClosedForms)
{
    for (bool mm : {false, true}) {
        const double k = mm ? 25.4 : 1.0, tol = 0.05 / 25.4 * k;
        JointWindow* j = joint(CONEBRANCH_MODULE_INDEX, mm,
                               {{"MainOD", 6, true}, {"MainOD2", 6, true}, {"MainLen", 10, true}, {"MainOrg", 5, true},
                                {"MainThick", 0.5, true}, {"BranchOD", 3, true}, {"BranchOD2", 3, true},
                                {"BranchLen", 6, true}, {"BranchOrg", 0, true}, {"BranchThick", 0.25, true},
                                {"Theta", 90, false}});
        ASSERT_NE(j, nullptr);
        const double R = 3 * k, r = 1.5 * k, ri = 1.25 * k;
        const CutPath* branch = tpl(j, 1, 0);
        ASSERT_GT(branch->count(), 50) << mm;
        for (const CutPoint* q : branch->points) {
            const double a = q->y / r;
            EXPECT_NEAR(q->x, std::sqrt(R * R - r * r * std::sin(a) * std::sin(a)), tol) << mm << " y " << q->y;
            // Unrolled, the arc to each point is its angle round the branch times r
            // (the seam's two sides a whole circumference apart).
            const double turn = 2 * GEOM_PI_D * r, arc = q->y - q->param * r;
            EXPECT_NEAR(arc - std::round(arc / turn) * turn, 0.0, tol) << mm;
        }
        const CutPath* hole = tpl(j, 0, 0);
        ASSERT_GT(hole->count(), 50) << mm;
        for (const CutPoint* q : hole->points) {
            const double s = std::sin(q->y / R);
            EXPECT_NEAR(std::fabs(q->x), std::sqrt(std::max(0.0, ri * ri - R * R * s * s)), 3 * tol) << mm;
        }
        EXPECT_EQ(j->getI("headCT_E"), 0);  // a hole in the header wall
        // Every template point maps back onto its 3D cut line.
        const CutPath* line = cut(j, 1, 0);
        for (const CutPoint* q : branch->points) {
            CutPoint back;
            conebranch_mapto3d(j, &back, q, 1, static_cast<float>(r), static_cast<float>(r), 0);
            double best = 1e9;
            for (const CutPoint* c : line->points)
                best = std::min(best, static_cast<double>(std::hypot(c->x - back.x, c->y - back.y, c->z - back.z)));
            EXPECT_LT(best, 0.02 * r) << mm;
        }
    }
}

// The same pipe branch on a cone header: x = sqrt(rho(-r cos a)^2 - r^2
// sin^2 a), rho the header's radius at axial z. Every point of the cone
// header's template lies at its 3D point's slant distance from the
// development's apex, at its angle round the axis times sin h about it.
TEST_F(ConeTemplateTest, PipeOnConeMatchesItsClosedFormAndTheDevelopment)
{
    for (bool mm : {false, true}) {
        const double k = mm ? 25.4 : 1.0, tol = 0.05 / 25.4 * k;
        JointWindow* j = joint(CONEBRANCH_MODULE_INDEX, mm,
                               {{"MainOD", 7, true}, {"MainOD2", 4, true}, {"MainLen", 8, true}, {"MainOrg", 2, true},
                                {"MainThick", 0.5, true}, {"BranchOD", 3, true}, {"BranchOD2", 3, true},
                                {"BranchLen", 6, true}, {"BranchOrg", 0, true}, {"BranchThick", 0.25, true},
                                {"Theta", 90, false}});
        ASSERT_NE(j, nullptr);
        const ConeSurface header{7 * k, 4 * k, 8 * k, 2 * k};
        const double r = 1.5 * k;
        const CutPath* branch = tpl(j, 1, 0);
        ASSERT_GT(branch->count(), 50) << mm;
        for (const CutPoint* q : branch->points) {
            const double a = q->y / r, rho = header.radiusAt(-r * std::cos(a));
            EXPECT_NEAR(q->x, std::sqrt(rho * rho - r * r * std::sin(a) * std::sin(a)), tol) << mm;
        }
        // The header's apex and half angle from its diameters, length and origin.
        const double zApex = -header.org + (header.od / 2) * header.len / ((header.od - header.od2) / 2);
        const double L0 = std::hypot(header.radiusAt(0), zApex), sinH = header.radiusAt(0) / L0;
        const CutPath* flat = tpl(j, 0, 0);
        const CutPath* line = cut(j, 0, 0);
        ASSERT_EQ(flat->count(), line->count());
        ASSERT_GT(flat->count(), 50);
        // The development's apex lies on the template's x axis, L0 from the origin.
        const double apexX = std::fabs(std::hypot(flat->at(0)->x - L0, flat->at(0)->y) -
                                       std::hypot(line->at(0)->x, line->at(0)->y, line->at(0)->z - zApex)) < tol
                                 ? L0
                                 : -L0;
        for (int i = 0; i < flat->count(); ++i) {
            const CutPoint* f = flat->at(static_cast<unsigned>(i));
            const CutPoint* p = line->at(static_cast<unsigned>(i));
            const double slant = std::hypot(p->x, p->y, p->z - zApex);
            EXPECT_NEAR(std::hypot(f->x - apexX, f->y), slant, tol) << mm << " " << i;
            const double psi = std::atan2(f->y, apexX > 0 ? apexX - f->x : f->x - apexX);
            EXPECT_NEAR(std::fabs(psi), std::fabs(std::atan2(p->x, p->y)) * sinH, 1e-4) << mm << " " << i;
        }
    }
}

// A frustum of diameters 200 and 100 over 150 (mm) has slant 158.114; its
// large rim unrolls on a circle of radius 316.228 about the development's
// apex, over a sector of 113.84 degrees.
TEST_F(ConeTemplateTest, FrustumDevelopsOnItsSector)
{
    JointWindow* j = joint(CONEBRANCH_MODULE_INDEX, true,
                           {{"MainOD", 200 / 25.4, true}, {"MainOD2", 100 / 25.4, true}, {"MainLen", 150 / 25.4, true},
                            {"MainOrg", 0, true}});
    ASSERT_NE(j, nullptr);
    ShapeParams* H = j->shape(0);
    CutPoint rim[3], flat[3];
    const float angles[3] = {-GEOM_PI, 0.0f, GEOM_PI};
    for (int i = 0; i < 3; ++i) {
        H->makePoint(&rim[i], H->radius1, 0.0f, angles[i]);
        H->toFlat(&rim[i], &flat[i]);
    }
    CutPoint small;
    H->makePoint(&small, H->radius1, 150.0f, 0.0f);
    CutPoint smallFlat;
    H->toFlat(&small, &smallFlat);
    EXPECT_NEAR(std::hypot(smallFlat.x - flat[1].x, smallFlat.y - flat[1].y), 158.114, 0.01);
    // The apex: on the line through both rims' angle-0 points, 316.228 beyond the large one.
    const double ux = (smallFlat.x - flat[1].x) / 158.114, uy = (smallFlat.y - flat[1].y) / 158.114;
    const double ax = flat[1].x + 316.228 * ux, ay = flat[1].y + 316.228 * uy;
    for (const CutPoint& f : flat)
        EXPECT_NEAR(std::hypot(f.x - ax, f.y - ay), 316.228, 0.01);
    const double u0x = (flat[0].x - ax) / 316.228, u0y = (flat[0].y - ay) / 316.228;
    const double u2x = (flat[2].x - ax) / 316.228, u2y = (flat[2].y - ay) / 316.228;
    const double sector = std::acos(u0x * u2x + u0y * u2y) * 180.0 / GEOM_PI_D;
    EXPECT_NEAR(sector, 113.84, 0.01);
}

// Two equal pipes mitred at theta are cut in the bisecting plane: both
// templates are x(s) = +-R cos(s / R) tan(theta / 2). The end-to-end line
// closes, both components' lines hold the same points, and every point the
// refinement put in lies on its pipe.
TEST_F(ConeTemplateTest, PipeMiterCutsBothInTheBisectingPlane)
{
    for (bool mm : {false, true}) {
        const double k = mm ? 25.4 : 1.0, tol = 0.05 / 25.4 * k;
        const double theta = 40.0;
        JointWindow* j = joint(CONEMITER_MODULE_INDEX, mm,
                               {{"MainOD", 4, true}, {"MainOD2", 4, true}, {"MainLen", 8, true}, {"MainOrg", 6, true},
                                {"MainThick", 0.3, true}, {"BranchOD", 4, true}, {"BranchOD2", 4, true},
                                {"BranchLen", 8, true}, {"BranchOrg", 2, true}, {"BranchThick", 0.3, true},
                                {"Theta", theta, false}});
        ASSERT_NE(j, nullptr);
        const double R = 2 * k, t = std::tan(theta / 2 * GEOM_PI_D / 180);
        for (int c = 0; c < 2; ++c) {
            const CutPath* L = tpl(j, c, 0);
            ASSERT_GT(L->count(), 50) << mm << " " << c;
            for (const CutPoint* q : L->points)
                EXPECT_NEAR(std::fabs(q->x), R * std::fabs(std::cos(q->y / R)) * t, tol) << mm << " " << c;
            const CutPath* line = cut(j, c, 0);
            const CutPoint* first = line->at(0);
            const CutPoint* last = line->at(static_cast<unsigned>(line->count() - 1));
            EXPECT_LT(std::hypot(first->x - last->x, first->y - last->y, first->z - last->z), 1e-4 * R);
            for (const CutPoint* q : line->points) {
                if (!(q->tag & 0x400000))
                    continue;
                const CutPoint own = c == 0 ? *q : toBranchFrame(*q, theta, 0, 0);
                EXPECT_NEAR(std::hypot(own.x, own.y), R, 1e-4 * R) << c;
            }
        }
        // Before the refinement both lines were one: every primary point lies
        // on the secondary's line too, in the plane z = -y tan(theta / 2).
        for (const CutPoint* q : cut(j, 0, 0)->points)
            EXPECT_NEAR(q->z, -q->y * t, tol) << mm;
        // The generators that only touch the other pipe may miss it: a warning, no error.
        EXPECT_EQ(j->messages.flag(1), 0) << mm;
    }
}

// The default cone miter (a cone and its mirror image) at the last angle
// short of folding back, at every display resolution: the cut runs far out
// along both cones, yet every swept point lies on both outside surfaces and
// both outside templates go once round their cone.
TEST_F(ConeTemplateTest, MirroredConesNearTheirFoldStillGoRound)
{
    const ConeSurface primary{3, 5, 8, 6}, secondary{5, 3, 8, 2};
    const double theta = 174.2;
    for (const char* resolution : {"Fastest", "Fast", "Medium", "Best Resolution"}) {
        setSetting("Resolution", resolution);
        JointWindow* j = joint(CONEMITER_MODULE_INDEX, false, {{"Theta", theta, false}});
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->messages.flag(1), 0) << resolution;
        int swept = 0;
        for (const CutPoint* q : cut(j, 1, 0)->points) {
            if (q->tag & 0x400000)
                continue;
            ++swept;
            const CutPoint own = toBranchFrame(*q, theta, 0, 0);
            const double reach = 1e-5 * (1 + std::fabs(q->z));
            EXPECT_NEAR(primary.depth(std::hypot(q->x, q->y), q->z), 0, 2e-3 + reach) << resolution;
            EXPECT_NEAR(secondary.depth(std::hypot(own.x, own.y), own.z), 0, 2e-3 + reach) << resolution;
        }
        EXPECT_GT(swept, 100) << resolution;
        for (int c = 0; c < 2; ++c) {
            const CutPath* L = tpl(j, c, 0);
            ASSERT_GT(L->count(), 50) << resolution << " " << c;
            float lo = 1e30f, hi = -1e30f;
            for (const CutPoint* q : L->points) {
                lo = std::min(lo, q->angle);
                hi = std::max(hi, q->angle);
            }
            EXPECT_GT(hi - lo, 0.98 * 2 * GEOM_PI_D) << resolution << " " << c;
            EXPECT_LT(hi - lo, 1.001 * 2 * GEOM_PI_D) << resolution << " " << c;
        }
    }
    setSetting("Resolution", "Medium");
}

// Theta swept in tenths of a degree up to the fold of two pairs: the
// default cone and its mirror image (folding at 180 deg) and two cones
// opening the same way (half angles 0.1244 rad each, folding at 165.75
// deg). Every joint is refused or drawn right: each swept point of both
// outside lines on both outside surfaces, and both outside templates once
// round their part (short of a turn by no more than two steps of the
// resolution, never past it). And none that draws right is refused: the
// mirrored pair is drawn up to 179.8 deg, the opening pair up to 162.6
// deg, where its line starts to go twice round the primary's tip.
TEST_F(ConeTemplateTest, MiterAnglesNearAFoldAreDrawnRightOrRefused)
{
    struct Pair {
        const char* name;
        double branchOD, branchOD2;
        double from, drawnTo, to;
    };
    const Pair pairs[] = {
        {"mirrored", 5, 3, 177.0, 179.8, 179.95},
        {"opening alike", 3, 5, 160.0, 162.6, 166.0},
    };
    const ConeSurface primary{3, 5, 8, 6};
    for (const char* resolution : {"Fastest", "Medium", "Best Resolution"}) {
        setSetting("Resolution", resolution);
        const int steps = settings_resolution();
        for (const Pair& pair : pairs) {
            const ConeSurface secondary{pair.branchOD, pair.branchOD2, 8, 2};
            JointWindow* j = joint(CONEMITER_MODULE_INDEX, false,
                                   {{"BranchOD", pair.branchOD, true}, {"BranchOD2", pair.branchOD2, true}});
            ASSERT_NE(j, nullptr);
            for (int tenth = static_cast<int>(pair.from * 10 + 0.5); tenth <= static_cast<int>(pair.to * 10 + 0.5);
                 ++tenth) {
                const double theta = tenth / 10.0;
                SCOPED_TRACE(std::string(pair.name) + " " + resolution + " Theta " + std::to_string(theta));
                set(j, "Theta", theta);
                const bool refused = j->pathsFor(0, PS_DISP) != 0 || j->pathsFor(1, PS_DISP) != 0;
                if (theta <= pair.drawnTo + 1e-9) {
                    EXPECT_FALSE(refused);
                }
                if (refused)
                    continue;
                for (int c = 0; c < 2; ++c) {
                    for (const CutPoint* q : cut(j, c, 0)->points) {
                        if (q->tag & 0x400000)
                            continue;
                        const CutPoint own = toBranchFrame(*q, theta, 0, 0);
                        const double reach = 1e-2 + 1e-4 * std::fabs(q->z);
                        ASSERT_NEAR(primary.depth(std::hypot(q->x, q->y), q->z), 0, reach) << c;
                        ASSERT_NEAR(secondary.depth(std::hypot(own.x, own.y), own.z), 0, reach) << c;
                    }
                    const CutPath* L = tpl(j, c, 0);
                    ASSERT_GT(L->count(), 20) << c;
                    float lo = 1e30f, hi = -1e30f;
                    for (const CutPoint* q : L->points) {
                        lo = std::min(lo, q->angle);
                        hi = std::max(hi, q->angle);
                    }
                    EXPECT_GT(hi - lo, (1 - 2.0 / steps) * 2 * GEOM_PI_D) << c;
                    EXPECT_LT(hi - lo, 1.001 * 2 * GEOM_PI_D) << c;
                }
            }
        }
    }
    setSetting("Resolution", "Medium");
}

// The cone interference at its defaults: the secondary's cut lies on both
// cones and goes round the secondary, but on the primary it turns back
// short of a quarter, so the primary has no hole. Every display resolution
// says the same: the primary refused, the secondary drawn round.
TEST_F(ConeTemplateTest, AnInterferenceIsDrawnAlikeAtEveryResolution)
{
    const ConeSurface primary{3, 5, 8, 6}, secondary{5, 3, 8, 2};
    const double theta = 30;
    for (const char* resolution : {"Fastest", "Fast", "Medium", "Good Resolution", "Best Resolution"}) {
        setSetting("Resolution", resolution);
        JointWindow* j = cone(2);
        j->messages.clear();
        EXPECT_NE(j->pathsFor(0, PS_DISP), 0) << resolution;
        EXPECT_EQ(j->pathsFor(1, PS_DISP), 0) << resolution;
        EXPECT_EQ(countOf(j, static_cast<int>(0xFFFF0000u), "Header cone hole not generated."), 1) << resolution;
        int onBoth = 0;
        for (const CutPoint* q : cut(j, 1, 0)->points) {
            const CutPoint own = toBranchFrame(*q, theta, 0, 0);
            // Where no point is found the secondary stays uncut: its rim.
            if (std::fabs(own.z + 2) < 1e-4)
                continue;
            ++onBoth;
            EXPECT_NEAR(primary.depth(std::hypot(q->x, q->y), q->z), 0, 1e-3) << resolution;
            EXPECT_NEAR(secondary.depth(std::hypot(own.x, own.y), own.z), 0, 1e-3) << resolution;
        }
        EXPECT_GT(onBoth, 50) << resolution;
        const CutPath* L = tpl(j, 1, 0);
        ASSERT_GT(L->count(), 50) << resolution;
        float lo = 1e30f, hi = -1e30f;
        for (const CutPoint* q : L->points) {
            lo = std::min(lo, q->angle);
            hi = std::max(hi, q->angle);
        }
        EXPECT_GT(hi - lo, (1 - 1.5 / settings_resolution()) * 2 * GEOM_PI_D) << resolution;
        EXPECT_LT(hi - lo, 1.001 * 2 * GEOM_PI_D) << resolution;
    }
    setSetting("Resolution", "Medium");
}

// The primary's perpendicular-cut outline of a cone miter comes from the
// bevel builder with the secondary's lines as partner; nothing in it
// depends on the unit, so the millimetre outline is the inch outline
// scaled.
TEST_F(ConeTemplateTest, MiterBevelOutlineScalesWithItsUnits)
{
    const CutPath* lines[2] = {};
    for (bool mm : {false, true}) {
        JointWindow* j = joint(CONEMITER_MODULE_INDEX, mm,
                               {{"MainOD", 3, true}, {"MainOD2", 5, true}, {"MainLen", 8, true}, {"MainOrg", 6, true},
                                {"MainThick", 0.5, true}, {"BranchOD", 5, true}, {"BranchOD2", 3, true},
                                {"BranchLen", 8, true}, {"BranchOrg", 2, true}, {"BranchThick", 0.5, true},
                                {"Theta", 30, false}});
        ASSERT_NE(j, nullptr);
        set(j, "PrimaryBevel", "perpcut");
        j->pathsFor(0, PS_DISP);
        lines[mm] = tpl(j, 0, 2);
        ASSERT_GT(lines[mm]->count(), 20) << mm;
    }
    for (const CutPoint* q : lines[0]->points) {
        double best = 1e9;
        for (const CutPoint* m : lines[1]->points)
            best = std::min(best, std::hypot(m->x - 25.4 * q->x, m->y - 25.4 * q->y));
        EXPECT_LT(best, 0.05) << q->x << " " << q->y;
    }
}
