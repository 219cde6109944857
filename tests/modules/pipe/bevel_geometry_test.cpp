// The bevel's cut lines and templates against the closed forms of a
// cylinder about z (radius r = R or Ri) meeting the plane
// y cos(theta) + z sin(theta) = d (d = 0 the plate's near face, -t its far
// face), in inches and millimetres.
#include "bevel_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "geometry/cut_point.h"
#include "geometry/shape_params.h"

namespace {

constexpr double PI = 3.14159265358979;
constexpr double TOLERANCE_MM = 0.05;

struct SizeCase {
    const char* what;
    const char* units;
    const char* od;
    const char* wall;
    const char* plate;
    const char* theta;
};

const SizeCase sizes[] = {
    {"default, inches", "in", "6", "0.5", "0.5", "70"},
    {"steep, inches", "in", "4.5", "0.237", "0.75", "35"},
    {"leaning back, inches", "in", "8.625", "0.322", "0.25", "125"},
    {"square, inches", "in", "6", "0.5", "0.5", "90"},
    {"default, millimetres", "mm", "152.4", "12.7", "12.7", "70"},
    {"steep, millimetres", "mm", "114.3", "6.02", "19.05", "35"},
};

struct Construction {
    const char* surface;
    const char* pipeBevel;
    const char* plateBevel;
};

const Construction constructions[] = {
    {"surface", "bevelcut", "bevelcut"},     {"surface", "perpcut", "perpcut"},
    {"surface", "handbevel", "handbevel"},   {"insidewall", "bevelcut", "bevelcut"},
    {"insidewall", "perpcut", "bevelcut"},   {"insidewall", "handbevel", "perpcut"},
    {"insidepipe", "bevelcut", "bevelcut"},  {"insidepipe", "bevelcut", "perpcut"},
};

double toMm(const char* units) { return std::string(units) == "mm" ? 1.0 : 25.4; }

// The surface radius and the face offset every point of a 3D cut line lies
// on, read from its first point; every point is checked against both.
struct LineFit {
    double r = 0, d = 0;
};

LineFit fitLine(const CutPath* line, double theta, double tolerance)
{
    LineFit fit;
    const CutPoint* first = line->points.front();
    fit.r = std::hypot(first->x, first->y);
    fit.d = first->y * std::cos(theta) + first->z * std::sin(theta);
    for (const CutPoint* p : line->points) {
        EXPECT_NEAR(std::hypot(p->x, p->y), fit.r, tolerance);
        EXPECT_NEAR(p->y * std::cos(theta) + p->z * std::sin(theta), fit.d, tolerance);
    }
    return fit;
}

bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

}  // namespace

// Every 3D cut point lies on the pipe's outside or inside surface and on one
// of the plate's faces; the pipe's template follows
// x(s) = d / sin(theta) - r cos(s / R) cot(theta) and goes once round the
// pipe; the plate's hole on face d is the ellipse
// ((x - d cot(theta)) sin(theta) / r)^2 + (y / r)^2 = 1.
TEST_F(BevelTest, LinesLieOnThePipeAndThePlateAndUnrollToTheClosedForms)
{
    for (const SizeCase& c : sizes) {
        for (const Construction& k : constructions) {
            SCOPED_TRACE(std::string(c.what) + ", " + k.surface + "/" + k.pipeBevel + "/" + k.plateBevel);
            set("Units", c.units);
            set("MainOD", c.od);
            set("MainThick", c.wall);
            set("PlateThick", c.plate);
            set("Theta", c.theta);
            set("ThroughSurface", k.surface);
            set("PrimaryBevel", k.pipeBevel);
            set("SecondaryBevel", k.plateBevel);
            const double R = std::stod(c.od) / 2, Ri = R - std::stod(c.wall), t = std::stod(c.plate);
            const double theta = std::stod(c.theta) * PI / 180;
            const double tolerance = TOLERANCE_MM / toMm(c.units);
            const bool pipeCut = std::string(k.surface) != "insidepipe";
            EXPECT_EQ(pull(BEVEL_PIPE), pipeCut ? 0 : 1);
            ASSERT_EQ(pull(BEVEL_PLATE), 0);
            int lines = 0;
            for (int component : {BEVEL_PIPE, BEVEL_PLATE}) {
                if (component == BEVEL_PIPE && !pipeCut)
                    continue;
                for (int kind : {0, 1}) {
                    SCOPED_TRACE(component * 10 + kind);
                    const CutPath* line = cutLine(component, kind);
                    if (line->count() == 0)
                        continue;
                    ++lines;
                    ASSERT_GE(line->count(), 25);
                    const LineFit fit = fitLine(line, theta, tolerance);
                    EXPECT_TRUE(near(fit.r, R, tolerance) || near(fit.r, Ri, tolerance)) << fit.r;
                    EXPECT_TRUE(near(fit.d, 0, tolerance) || near(fit.d, -t, tolerance)) << fit.d;
                    const CutPath* flat = templateLine(component, kind);
                    ASSERT_EQ(flat->count(), line->count());
                    if (component == BEVEL_PIPE) {
                        for (const CutPoint* p : flat->points)
                            EXPECT_NEAR(p->x, fit.d / std::sin(theta) - fit.r * std::cos(p->y / R) / std::tan(theta),
                                        tolerance)
                                << "at " << p->y;
                        EXPECT_NEAR(flat->circumference, 2 * PI * R, 1e-4 * R);
                        // Opened on the seam, unwrapped step by step it runs once round.
                        double span = 0;
                        for (int i = 1; i < flat->count(); ++i) {
                            CutPoint a = *flat->points[static_cast<size_t>(i - 1)];
                            flat->shape()->wrapNear(&a, flat->points[static_cast<size_t>(i)]);
                            span += flat->points[static_cast<size_t>(i)]->y - a.y;
                        }
                        EXPECT_NEAR(std::fabs(span), 2 * PI * R, tolerance);
                    } else {
                        for (const CutPoint* p : flat->points) {
                            const double u = (p->x - fit.d / std::tan(theta)) * std::sin(theta) / fit.r;
                            const double v = p->y / fit.r;
                            EXPECT_NEAR(u * u + v * v, 1.0, 2 * tolerance / fit.r) << "at " << p->y;
                        }
                    }
                }
            }
            EXPECT_GT(lines, 0);
        }
    }
}

// Where the pipe meets the plate, as each choice reads physically: on the
// surface the pipe's outside meets the near face and the plate is bored to
// the pipe's inside on both faces; on the far face the pipe's outside
// passes a hole of its outside radius and ends on the far face.
TEST_F(BevelTest, EachChoiceCutsTheSurfacesItNames)
{
    struct Row {
        const char* surface;
        int component, kind;
        bool inside;  // the pipe's inside radius, else its outside
        bool far;     // the plate's far face, else its near face
    };
    const Row rows[] = {
        {"surface", BEVEL_PIPE, 0, false, false},     {"surface", BEVEL_PIPE, 1, true, false},
        {"surface", BEVEL_PLATE, 0, true, false},     {"surface", BEVEL_PLATE, 1, true, true},
        {"insidewall", BEVEL_PIPE, 0, false, true},   {"insidewall", BEVEL_PIPE, 1, true, true},
        {"insidewall", BEVEL_PLATE, 0, false, false}, {"insidewall", BEVEL_PLATE, 1, false, true},
        {"insidepipe", BEVEL_PLATE, 0, false, false}, {"insidepipe", BEVEL_PLATE, 1, false, true},
    };
    const double R = 3, Ri = 2.5, t = 0.5, theta = 70 * PI / 180;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.surface) + " " + std::to_string(row.component * 10 + row.kind));
        set("ThroughSurface", row.surface);
        pull(BEVEL_PIPE);
        ASSERT_EQ(pull(row.component), 0);
        const CutPath* line = cutLine(row.component, row.kind);
        ASSERT_GE(line->count(), 25);
        const LineFit fit = fitLine(line, theta, 1e-4);
        EXPECT_NEAR(fit.r, row.inside ? Ri : R, 1e-4);
        EXPECT_NEAR(fit.d, row.far ? -t : 0.0, 1e-4);
    }
    // All the way through leaves the pipe uncut: no lines, no outline.
    set("ThroughSurface", "insidepipe");
    EXPECT_EQ(pull(BEVEL_PIPE), 1);
    EXPECT_EQ(templateLine(BEVEL_PIPE, 2)->count(), 0);
}

TEST_F(BevelTest, SquareCutLiesExactlyOnTheFacesAndFortyFiveDegreesOnZEqualsMinusY)
{
    set("Theta", "90");
    set("ThroughSurface", "insidewall");
    ASSERT_EQ(pull(BEVEL_PIPE), 0);
    ASSERT_EQ(pull(BEVEL_PLATE), 0);
    for (int component : {BEVEL_PIPE, BEVEL_PLATE})
        for (int kind : {0, 1})
            for (const CutPoint* p : cutLine(component, kind)->points)
                EXPECT_TRUE(p->z == 0.0f || p->z == -0.5f) << p->z;

    set("Theta", "45");
    set("PlateThick", "0");
    set("ThroughSurface", "surface");
    ASSERT_EQ(pull(BEVEL_PIPE), 0);
    ASSERT_EQ(pull(BEVEL_PLATE), 0);
    const CutPath* outside = cutLine(BEVEL_PIPE, 0);
    ASSERT_GE(outside->count(), 25);
    for (const CutPoint* p : outside->points) {
        EXPECT_NEAR(std::hypot(p->x, p->y), 3.0, 1e-5);
        EXPECT_NEAR(p->z, -p->y, 1e-5);
    }
    for (int kind : {0, 1})
        for (const CutPoint* p : cutLine(BEVEL_PLATE, kind)->points)
            EXPECT_NEAR(std::hypot(p->x, p->y), 2.5, 1e-5);
}

// On the far face the plate's outline is built against the pipe's: with a
// bevel-cut pipe it is left alone, with a perpendicular-cut pipe the
// plate's two lines become the bevelled pair and the outline stays empty;
// a hand-bevelled plate on a perpendicular-cut pipe is flagged as useless
// and its outline is the new outside line.
TEST_F(BevelTest, FarFaceOutlinesFollowThePipesCut)
{
    set("ThroughSurface", "insidewall");
    ASSERT_EQ(pull(BEVEL_PIPE), 0);
    ASSERT_EQ(pull(BEVEL_PLATE), 0);
    EXPECT_EQ(templateLine(BEVEL_PLATE, 2)->count(), 0);
    EXPECT_GE(templateLine(BEVEL_PLATE, 0)->count(), 25);
    EXPECT_GE(templateLine(BEVEL_PLATE, 1)->count(), 25);

    set("PrimaryBevel", "perpcut");
    ASSERT_EQ(pull(BEVEL_PIPE), 0);
    ASSERT_EQ(pull(BEVEL_PLATE), 0);
    EXPECT_EQ(templateLine(BEVEL_PLATE, 2)->count(), 0);
    for (int kind : {0, 1}) {
        const CutPath* line = templateLine(BEVEL_PLATE, kind);
        ASSERT_GE(line->count(), 3);
        EXPECT_EQ(line->points.front()->x, line->points.back()->x);
        EXPECT_EQ(line->points.front()->y, line->points.back()->y);
    }
    EXPECT_EQ(joint->messages.find(BEVEL_PLATE, -1, 1), 0);

    set("SecondaryBevel", "handbevel");
    ASSERT_EQ(pull(BEVEL_PIPE), 0);
    ASSERT_EQ(pull(BEVEL_PLATE), 0);
    bool warned = false;
    for (const auto& m : joint->messages.messages)
        warned |= m.text == "This configuration is not useful, it is only included for consistency." &&
                  static_cast<unsigned>(m.code) == 0xFFFF0000u;
    EXPECT_TRUE(warned);
    const CutPath* outside = templateLine(BEVEL_PLATE, 0);
    const CutPath* outline = templateLine(BEVEL_PLATE, 2);
    ASSERT_GE(outside->count(), 3);
    ASSERT_EQ(outline->count(), outside->count());
    for (int i = 0; i < outline->count(); ++i) {
        EXPECT_EQ(outline->points[static_cast<size_t>(i)]->x, outside->points[static_cast<size_t>(i)]->x);
        EXPECT_EQ(outline->points[static_cast<size_t>(i)]->y, outside->points[static_cast<size_t>(i)]->y);
    }
}

// The plate's frame: a face point made at offset radius lies on the face
// y cos(theta) + z sin(theta) = -radius, and every template point of the
// plate or the pipe wraps back onto the 3D cut point it came from.
TEST_F(BevelTest, TemplatePointsMapBackOntoTheirCutPoints)
{
    set("Theta", "63");
    set("ThroughSurface", "insidewall");
    ASSERT_EQ(pull(BEVEL_PIPE), 0);
    ASSERT_EQ(pull(BEVEL_PLATE), 0);
    const double theta = 63 * PI / 180;
    for (float axial : {-2.0f, 0.0f, 1.5f}) {
        CutPoint p;
        bevel_do3dpoint(joint, &p, BEVEL_PLATE, 0.5f, axial, 0.75f);
        EXPECT_NEAR(p.y * std::cos(theta) + p.z * std::sin(theta), -0.5, 1e-5);
        EXPECT_EQ(p.x, 0.75f);
    }
    for (int component : {BEVEL_PIPE, BEVEL_PLATE}) {
        for (int kind : {0, 1}) {
            SCOPED_TRACE(component * 10 + kind);
            const CutPath* line = cutLine(component, kind);
            const CutPath* flat = templateLine(component, kind);
            ASSERT_GE(line->count(), 25);
            ASSERT_EQ(flat->count(), line->count());
            for (int i = 0; i < line->count(); ++i) {
                const CutPoint& p = *line->points[static_cast<size_t>(i)];
                // The plate's radius is the face's depth; the pipe's its own.
                const float radius =
                    component == BEVEL_PLATE ? -(p.y * std::cos(theta) + p.z * std::sin(theta)) : std::hypot(p.x, p.y);
                CutPoint back;
                bevel_mapto3d(joint, &back, flat->points[static_cast<size_t>(i)], component, 3.0f, radius, 0);
                EXPECT_NEAR(back.x, p.x, 1e-4);
                EXPECT_NEAR(back.y, p.y, 1e-4);
                EXPECT_NEAR(back.z, p.z, 1e-4);
            }
        }
    }
}
