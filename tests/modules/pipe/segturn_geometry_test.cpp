// The segment's cut lines and templates against independent closed forms:
// the turn's miter planes, the helix's cut points on both segment surfaces
// of their joint, the helix's miter forms of amplitude r tan(delta / 2), and
// the helix without rise as the turn rolled by a quarter turn.
#include "segturn_fixture.h"
#include "outline_expect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/cut_point.h"

namespace {

// Sets rows of text parameters on the fixture's turn and helix, computes the segment and checks
// its points against formulas evaluated here in double precision from the same texts. A test that
// reads stored lines calls pull after the last parameter change, as the lines belong to the values
// of that call. The turn's templates are compared directly with a cosine, while the helix's are
// fitted to one or carried back to joint space through HelixPolygon. Both joints keep their
// settings from one row to the next, so apply rewrites the dimensions each time.
constexpr double PI = 3.14159265358979;
constexpr double MM = 0.05;  // the tolerance, in millimetres

// Reads the units from the joint itself, so it has to be called after apply: 0.05 for millimetres,
// about 0.00197 for inches.
double tolerance(JointWindow* joint)
{
    return std::string(joint->getS("Units")) == "mm" ? MM : MM / 25.4;
}

// x(s) - centre = p cos(s / ro) + q sin(s / ro), fitted by least squares.
struct CosineFit {
    // worst is the largest distance in x between a point and the fitted curve.
    double p = 0, q = 0, worst = 0;
    // The length of (p, q) does not change when the curve is shifted around the pipe, so the phase
    // need not be known.
    double amplitude() const { return std::hypot(p, q); }
};

// Sums the two normal equations over the points and solves them by determinants. ro turns y into
// an angle and must be the outside radius for the inside line too, because both templates are laid
// out on the outside circumference.
CosineFit fitCosine(const CutPath* line, double ro, double centre)
{
    double cc = 0, cs = 0, ss = 0, xc = 0, xs = 0;
    for (const CutPoint* pt : line->points) {
        const double c = std::cos(pt->y / ro), s = std::sin(pt->y / ro), x = pt->x - centre;
        cc += c * c, cs += c * s, ss += s * s, xc += x * c, xs += x * s;
    }
    CosineFit fit;
    // Becomes zero when all points lie at one angle or at opposite ones. The caller demands at
    // least 25 points before it fits.
    const double det = cc * ss - cs * cs;
    fit.p = (xc * ss - xs * cs) / det;
    fit.q = (xs * cc - xc * cs) / det;
    // A second pass measures how far the points stray, since a line of another shape can still
    // yield a plausible amplitude.
    for (const CutPoint* pt : line->points) {
        const double c = std::cos(pt->y / ro), s = std::sin(pt->y / ro);
        fit.worst = std::max(fit.worst, std::fabs(pt->x - centre - fit.p * c - fit.q * s));
    }
    return fit;
}

// The values stay text because they are given to paramS as they stand and parsed again for the
// expected figures. joints divides the angle: 90 over 6 is a turn of 15 degrees at each joint.
struct TurnCase {
    const char* units;
    const char* od;
    const char* wall;
    const char* radius;
    const char* angle;
    const char* joints;
};

// The rows run from a coarse turn of 75 degrees per joint (150 in 2) to a fine one of 0.03 degrees
// (30 in 1000), where the segment is only about 0.047 mm long.
const TurnCase turnCases[] = {
    {"in", "6", "0.5", "8", "90", "6"},
    {"in", "8.625", "0.322", "30", "150", "2"},
    {"in", "3.5", "0.3", "4", "45", "9"},
    {"mm", "168.3", "7.1", "450", "180", "7"},
    {"mm", "60.3", "3.9", "90", "30", "1000"},
};

// Leaves PrimaryBevel as it was.
void apply(JointWindow* joint, const TurnCase& c)
{
    joint->paramS("Units", c.units, 0);
    joint->paramS("MainOD", c.od, 0);
    joint->paramS("MainThick", c.wall, 0);
    joint->paramS("CurveRadius", c.radius, 0);
    joint->paramS("CurveAngle", c.angle, 0);
    joint->paramS("NumSegments", c.joints, 0);
}

}  // namespace

TEST_F(SegturnTest, SegmentLengthsOfTheDefaults)
{
    // PI / 24 is half of the 15 degrees per joint, and 2 * 8 * tan(7.5 degrees) = 2.1064.
    EXPECT_NEAR(segturn_seglength(turn), 2 * 8 * std::tan(PI / 24), 1e-5);
    EXPECT_NEAR(segturn_seglength(turn), 2.1064, 5e-5);
    const SegturnShape s = segturn_shape(segturn_params(helix));
    // 9.2376 is 2 * 8 * tan(30 degrees), from 60 degrees per segment. With a rise of 1.6667 per
    // segment the length is sqrt(9.2376^2 + 1.6667^2) = 9.3868.
    EXPECT_NEAR(s.lp, 9.2376, 5e-5);
    EXPECT_NEAR(s.h, 1.6667, 5e-5);
    EXPECT_NEAR(segturn_seglength(helix), 9.3868, 5e-5);
    EXPECT_NEAR(s.c, s.lp, 1e-4);  // the segment seen from above is its plane length
}

TEST_F(SegturnTest, TurnCutsLieOnTheLeaningPlanesAndMirrorEachOther)
{
    for (const TurnCase& c : turnCases) {
        SCOPED_TRACE(std::string(c.angle) + " in " + c.joints);
        apply(turn, c);
        const double alpha = std::stod(c.angle) / std::stod(c.joints) * PI / 180;
        const double L = 2 * std::stod(c.radius) * std::tan(alpha / 2);
        const double r = std::stod(c.od) / 2;
        for (double a = -PI; a <= PI; a += PI / 7) {
            CutPoint first, second;
            // Both calls take the same angle and differ in the end argument. The points are
            // computed directly, so no pull is needed here.
            segturn_dopoint(turn, &first, static_cast<float>(r), 0.0f, static_cast<float>(a), 0, 0, 0);
            segturn_dopoint(turn, &second, static_cast<float>(r), 0.0f, static_cast<float>(a), 0, 1, 0);
            EXPECT_NEAR(std::hypot(first.x, first.y), r, 1e-4);
            // The cut plane leans by half the joint's turn. In the first row y = 3 gives z = 3 *
            // tan(7.5 degrees), about 0.395.
            EXPECT_NEAR(first.z, first.y * std::tan(alpha / 2), 1e-4);
            EXPECT_NEAR(second.z, L - second.y * std::tan(alpha / 2), 1e-4);
            // The second cut is the first mirrored in x and reflected about z = L / 2.
            EXPECT_NEAR(second.x, -first.x, 1e-4);
            EXPECT_NEAR(second.y, first.y, 1e-4);
            EXPECT_NEAR(second.z, L - first.z, 1e-4);
            // Mirroring x reverses the way round the pipe, so the second cut carries the negated
            // angle.
            EXPECT_FLOAT_EQ(second.angle, static_cast<float>(-a));
        }
    }
}

TEST_F(SegturnTest, TurnTemplatesAreMiterFormsAboutBothEnds)
{
    for (const TurnCase& c : turnCases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.angle + " in " + c.joints);
        apply(turn, c);
        ASSERT_EQ(pull(turn), 0);
        const double alpha = std::stod(c.angle) / std::stod(c.joints) * PI / 180;
        const double L = 2 * std::stod(c.radius) * std::tan(alpha / 2);
        const double ro = std::stod(c.od) / 2, ri = ro - std::stod(c.wall);
        for (int end : {0, 1})
            for (int kind : {0, 1}) {
                const CutPath* line = templateLine(turn, end, kind);
                ASSERT_GE(line->count(), 25);
                const double r = kind == 0 ? ro : ri;
                for (const CutPoint* p : line->points) {
                    // The angle is y / ro for either line, while the height uses the line's own
                    // radius: in the first row the peaks are 0.395 outside and 0.329 inside.
                    const double x = r * std::cos(p->y / ro) * std::tan(alpha / 2);
                    EXPECT_NEAR(p->x, end == 0 ? x : L - x, tolerance(turn));
                }
                // Once round the pipe: the steps around, each taken the short
                // way across the seam, add up to the outside circumference.
                double around = 0;
                for (int i = 1; i < line->count(); ++i) {
                    double step = line->points[static_cast<size_t>(i)]->y - line->points[static_cast<size_t>(i - 1)]->y;
                    // Removes whole turns from a step. With ro = 3 the circumference is 18.85, so
                    // a jump of -18.75 at the seam counts as +0.10.
                    step -= 2 * PI * ro * std::round(step / (2 * PI * ro));
                    around += step;
                }
                // The sum may have either sign, as a line may run either way round. One that
                // doubled back would fall short of a full turn.
                EXPECT_NEAR(std::fabs(around), 2 * PI * ro, tolerance(turn));
                EXPECT_NEAR(line->circumference, 2 * PI * ro, tolerance(turn));
            }
    }
}

TEST_F(SegturnTest, BevelKindChoosesEachCutsOutline)
{
    struct OutlineCase {
        const char* bevel;
        // The flags differ between the ends because the segment lies between them: larger x at end
        // 0 and smaller x at end 1 both point to its middle.
        bool firstFar, secondFar;  // perpendicular: far at end 0, near at end 1
    };
    for (const OutlineCase& c : {OutlineCase{"perpcut", true, false}, OutlineCase{"handbevel", false, true}}) {
        SCOPED_TRACE(c.bevel);
        set(turn, "PrimaryBevel", c.bevel);
        ASSERT_EQ(pull(turn), 0);
        for (int end : {0, 1}) {
            SCOPED_TRACE(end);
            // Kind 2 is the outline, judged against kind 0, the outside line, and kind 1, the
            // inside line.
            expect_merged_outline(*templateLine(turn, end, 2), *templateLine(turn, end, 0), *templateLine(turn, end, 1),
                                  end == 0 ? c.firstFar : c.secondFar);
        }
    }
    // A bevel cut's outline is the outside line, point for point.
    set(turn, "PrimaryBevel", "bevelcut");
    ASSERT_EQ(pull(turn), 0);
    for (int end : {0, 1}) {
        const CutPath* outline = templateLine(turn, end, 2);
        const CutPath* outside = templateLine(turn, end, 0);
        ASSERT_EQ(outline->count(), outside->count());
        ASSERT_GE(outline->count(), 25);
        for (int i = 0; i < outline->count(); ++i) {
            // Exact equality is right here, as no merging or interpolation takes part in this
            // outline.
            EXPECT_EQ(outline->points[static_cast<size_t>(i)]->x, outside->points[static_cast<size_t>(i)]->x);
            EXPECT_EQ(outline->points[static_cast<size_t>(i)]->y, outside->points[static_cast<size_t>(i)]->y);
        }
    }
}

namespace {

// rise is the total over all segments, not the rise of one.
struct HelixCase {
    const char* units;
    const char* od;
    const char* wall;
    const char* radius;
    const char* angle;
    const char* joints;
    const char* rise;
};

// The rows include two full turns (720 degrees) and a negative rise, which makes the helix
// descend.
const HelixCase helixCases[] = {
    {"in", "6", "0.5", "8", "360", "6", "10"},
    {"in", "4.5", "0.237", "15", "720", "10", "40"},
    {"in", "6", "0.5", "20", "90", "3", "-5"},
    {"mm", "114.3", "6", "300", "540", "9", "1200"},
};

void apply(JointWindow* joint, const HelixCase& c)
{
    joint->paramS("Units", c.units, 0);
    joint->paramS("MainOD", c.od, 0);
    joint->paramS("MainThick", c.wall, 0);
    joint->paramS("CurveRadius", c.radius, 0);
    joint->paramS("CurveAngle", c.angle, 0);
    joint->paramS("NumSegments", c.joints, 0);
    joint->paramS("Rise", c.rise, 0);
}

HelixPolygon polygonOf(const HelixCase& c)
{
    const double n = std::stod(c.joints);
    // For the first row this gives 60 degrees and a rise of 10 / 6 = 1.667 per segment.
    return HelixPolygon{std::stod(c.radius), std::stod(c.angle) / n * PI / 180, std::stod(c.rise) / n};
}

}  // namespace

TEST_F(SegturnTest, HelixCutPointsLieOnBothSegmentsOfTheirJoint)
{
    for (const HelixCase& c : helixCases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.angle + " rise " + c.rise);
        apply(helix, c);
        ASSERT_EQ(pull(helix), 0);
        const HelixPolygon poly = polygonOf(c);
        EXPECT_NEAR(segturn_seglength(helix), poly.length(), 1e-4 * poly.length());
        const double ro = std::stod(c.od) / 2, ri = ro - std::stod(c.wall);
        // The allowance grows with the joint because coordinates are stored as floats. In the
        // millimetre row the scale is about 371, which allows roughly 0.0008 mm.
        const double scale = std::max(poly.R, poly.length());
        for (int kind : {0, 1}) {
            const double r = kind == 0 ? ro : ri;
            // The first cut is the joint at P1 between P0P1 and P1P2; the
            // second the joint at P0 between P(-1)P0 and P0P1.
            for (int end : {0, 1}) {
                const CutPath* line = cutLine(helix, end, kind);
                ASSERT_GE(line->count(), 25);
                for (const CutPoint* p : line->points) {
                    double q[3];
                    poly.toJoint(*p, q);
                    EXPECT_NEAR(poly.fromAxis(q, 0, 1), r, 2e-6 * scale + 1e-4) << "end " << end;
                    // Picks the neighbour's axis: corners 1 and 2 for the first cut, -1 and 0 for
                    // the second. A point at distance r from both axes lies on both pipes.
                    const int j = end == 0 ? 1 : -1;
                    EXPECT_NEAR(poly.fromAxis(q, j, j + 1), r, 2e-6 * scale + 1e-4) << "end " << end;
                }
            }
        }
    }
}

TEST_F(SegturnTest, HelixTemplatesAreMiterFormsOfTheAngleBetweenSegments)
{
    for (const HelixCase& c : helixCases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.angle + " rise " + c.rise);
        apply(helix, c);
        ASSERT_EQ(pull(helix), 0);
        const HelixPolygon poly = polygonOf(c);
        const double ro = std::stod(c.od) / 2, ri = ro - std::stod(c.wall);
        for (int end : {0, 1})
            for (int kind : {0, 1}) {
                const CutPath* line = templateLine(helix, end, kind);
                ASSERT_GE(line->count(), 25);
                const double r = kind == 0 ? ro : ri;
                const CosineFit fit = fitCosine(line, ro, end == 0 ? 0.0 : poly.length());
                // delta is the angle between the segments in space, which a rise makes smaller
                // than the angle seen from above. In the first row it is about 58.95 degrees
                // instead of 60, giving an outside amplitude near 1.696.
                EXPECT_NEAR(fit.amplitude(), r * std::tan(poly.delta() / 2), tolerance(helix));
                EXPECT_LT(fit.worst, tolerance(helix));
            }
    }
}

TEST_F(SegturnTest, HelixWithoutRiseIsTheTurnRolledByAQuarterTurn)
{
    for (const TurnCase& c : turnCases) {
        SCOPED_TRACE(std::string(c.units) + " " + c.angle + " in " + c.joints);
        apply(turn, c);
        // Sets Rise to 0 explicitly, since the helix has a rise by default.
        apply(helix, HelixCase{c.units, c.od, c.wall, c.radius, c.angle, c.joints, "0"});
        ASSERT_EQ(pull(turn), 0);
        ASSERT_EQ(pull(helix), 0);
        EXPECT_FLOAT_EQ(segturn_seglength(helix), segturn_seglength(turn));
        const double alpha = std::stod(c.angle) / std::stod(c.joints) * PI / 180;
        const double L = 2 * std::stod(c.radius) * std::tan(alpha / 2);
        const double ro = std::stod(c.od) / 2, ri = ro - std::stod(c.wall);
        for (int end : {0, 1})
            for (int kind : {0, 1}) {
                const double r = kind == 0 ? ro : ri;
                const CutPath* line = templateLine(helix, end, kind);
                ASSERT_GE(line->count(), 25);
                // The turn's form a quarter of the circumference on: the
                // helix's inside (shortest side) faces its axis, at -x.
                for (const CutPoint* p : line->points) {
                    // At y / ro = -PI / 2 the cosine is 1, so in the first row the outside cuts
                    // stand at 0.395 and 2.106 - 0.395 = 1.711, the shortest side.
                    const double x = r * std::cos(p->y / ro + PI / 2) * std::tan(alpha / 2);
                    EXPECT_NEAR(p->x, end == 0 ? x : L - x, tolerance(helix));
                }
            }
    }
}

// A turn radius of half the pipe's diameter is the least a turn takes: on
// the inside of the turn the two cuts of a segment meet (2 tan(alpha / 2)
// (R - y) = 0 at y = R) and nowhere cross.
TEST_F(SegturnTest, CutsOfASegmentMeetOnlyAtTheLeastTurnRadius)
{
    for (JointWindow* joint : {turn, helix}) {
        SCOPED_TRACE(joint->moduleClass());
        set(joint, "CurveRadius", "3");
        ASSERT_EQ(pull(joint), 0);
        const CutPath* first = cutLine(joint, 0, 0);
        const CutPath* second = cutLine(joint, 1, 0);
        ASSERT_GE(first->count(), 25);
        // Points of the two cuts are paired by equal param and equal y, and the difference of
        // their z is the gap between the cuts there. The smallest gap is kept.
        double least = 1e9;
        for (const CutPoint* p : first->points)
            for (const CutPoint* q : second->points)
                if (std::fabs(p->param - q->param) < 1e-6f && std::fabs(p->y - q->y) < 1e-4f)
                    least = std::min(least, double(q->z) - p->z);
        // A slightly negative gap is allowed for float rounding.
        EXPECT_GT(least, -1e-4);
        // Touching is demanded of the turn alone; the helix is held just to not crossing.
        if (joint == turn) {
            EXPECT_LT(least, 1e-3);
        }
    }
}
