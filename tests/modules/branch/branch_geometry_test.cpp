// The branch's and the interference's lines against closed forms of the
// two cylinders, at the printed point count, in inches and in millimetres.
#include "branch_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/host/module_messages.h"
#include "geometry/cut_point.h"

namespace {

constexpr double PI = 3.14159265358979;
constexpr double MM = 0.05;  // tolerance of a template point, in millimetres

struct Radii {
    double ho, hi, bo, bi;
};

class BranchGeometry : public BranchTest, public ::testing::WithParamInterface<const char*> {
protected:
    // A branch in the parameter's units with these inch dimensions.
    JointWindow* joint(double mainOD, double mainThick, double branchOD, double branchThick, double theta,
                       double offset, const char* surface = "surface")
    {
        JointWindow* j = branch();
        const bool mm = std::string(GetParam()) == "mm";
        if (mm)
            j->proc(j->hwndDialog, WM_USER_SETUNITS, 2023, 0);
        scale = mm ? 25.4 : 1.0;
        set(j, "MainOD", mainOD * scale);
        set(j, "MainThick", mainThick * scale);
        set(j, "BranchOD", branchOD * scale);
        set(j, "BranchThick", branchThick * scale);
        set(j, "Theta", theta);
        set(j, "Offset", offset * scale);
        set(j, "ThroughSurface", surface);
        r = {mainOD / 2 * scale, (mainOD / 2 - mainThick) * scale, branchOD / 2 * scale,
             (branchOD / 2 - branchThick) * scale};
        return j;
    }
    double tol() const { return MM / 25.4 * scale; }

    double scale = 1.0;
    Radii r{};
};

// Each point of a 3D line on the header of radius r1 and on the branch of
// radius r2 (axis in the plane x = o at angle theta).
void expectOnBoth(const CutPath* line, double r1, double r2, double theta, double o)
{
    ASSERT_GE(line->count(), 20);
    for (const CutPoint* p : line->points) {
        EXPECT_NEAR(std::hypot(p->x, p->y), r1, 1e-4 * r1);
        const double yb = p->y * std::cos(theta) - p->z * std::sin(theta);
        EXPECT_NEAR(std::hypot(p->x - o, yb), r2, 1e-4 * r2);
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Units, BranchGeometry, ::testing::Values("in", "mm"));

TEST_P(BranchGeometry, SquareBranchUnrollsAsTheClassicSaddle)
{
    JointWindow* j = joint(6, 0.5, 4, 0.5, 90, 0);
    ASSERT_EQ(j->pathsFor(1, PS_PRINT), 0);
    // Both lines are unrolled at the outside radius: s = bo a.
    const CutPath* outside = templateLine(j, 1, 0, 0, PS_PRINT);
    const CutPath* inside = templateLine(j, 1, 0, 1, PS_PRINT);
    ASSERT_GE(outside->count(), 40);
    ASSERT_GE(inside->count(), 40);
    for (const CutPoint* p : outside->points) {
        const double s = std::sin(p->y / r.bo);
        EXPECT_NEAR(p->x, std::sqrt(r.ho * r.ho - r.bo * r.bo * s * s), tol()) << "at " << p->y;
    }
    for (const CutPoint* p : inside->points) {
        const double s = std::sin(p->y / r.bo);
        EXPECT_NEAR(p->x, std::sqrt(r.ho * r.ho - r.bi * r.bi * s * s), tol()) << "at " << p->y;
    }
}

TEST_P(BranchGeometry, LeaningOffsetBranchFollowsItsClosedForm)
{
    const double theta = 60 * PI / 180, o = 0.5;
    JointWindow* j = joint(6, 0.5, 4, 0.5, 60, o);
    ASSERT_EQ(j->pathsFor(1, PS_PRINT), 0);
    const CutPath* outside = templateLine(j, 1, 0, 0, PS_PRINT);
    ASSERT_GE(outside->count(), 40);
    const double off = o * scale;
    for (const CutPoint* p : outside->points) {
        const double a = p->y / r.bo;
        const double x = r.bo * std::sin(a) + off;
        const double expected = std::sqrt(r.ho * r.ho - x * x) / std::sin(theta) - r.bo * std::cos(a) / std::tan(theta);
        EXPECT_NEAR(p->x, expected, tol()) << "at " << p->y;
    }
    expectOnBoth(cutLine(j, 1, 0, 0, PS_PRINT), r.ho, r.bo, theta, off);
    expectOnBoth(cutLine(j, 1, 0, 1, PS_PRINT), r.ho, r.bi, theta, off);
    ASSERT_EQ(j->pathsFor(0, PS_PRINT), 0);
    expectOnBoth(cutLine(j, 0, 0, 0, PS_PRINT), r.ho, r.bi, theta, off);
    expectOnBoth(cutLine(j, 0, 0, 1, PS_PRINT), r.hi, r.bi, theta, off);
}

TEST_P(BranchGeometry, HeaderHoleUnrollsWithoutStretch)
{
    JointWindow* j = joint(6, 0.5, 4, 0.5, 90, 0);
    ASSERT_EQ(j->pathsFor(0, PS_PRINT), 0);
    CutPath* hole = templateLine(j, 0, 0, 0, PS_PRINT);
    ASSERT_GE(hole->count(), 40);
    // The surface hole is cut at the branch's bore.
    for (const CutPoint* p : hole->points) {
        const double s = std::sin(p->y / r.ho);
        EXPECT_NEAR(std::fabs(p->x), std::sqrt(std::max(0.0, r.bi * r.bi - r.ho * r.ho * s * s)), tol())
            << "at " << p->y;
    }
    CutPath* line3d = cutLine(j, 0, 0, 0, PS_PRINT);
    EXPECT_NEAR(hole->length(), line3d->length(), 1e-3 * line3d->length());
}

TEST_P(BranchGeometry, EachBranchEndCutsTheSurfacesItNames)
{
    const double theta = 70 * PI / 180;
    // (component, end, line) -> (header radius, branch radius); 0: no line.
    struct Line {
        int component, end, kind;
        char header, branch;  // 'O' outside, 'I' inside, '-' no line
    };
    struct Case {
        const char* surface;
        std::vector<Line> lines;
    };
    const std::vector<Case> cases = {
        {"surface", {{0, 0, 0, 'O', 'I'}, {0, 0, 1, 'I', 'I'}, {1, 0, 0, 'O', 'O'}, {1, 0, 1, 'O', 'I'}}},
        {"insidewall", {{0, 0, 0, 'O', 'O'}, {0, 0, 1, 'I', 'O'}, {1, 0, 0, 'I', 'O'}, {1, 0, 1, 'I', 'I'}}},
        // The branch inside the header is not cut: it has no lines at all.
        {"insidepipe", {{0, 0, 0, 'O', 'O'}, {0, 0, 1, 'I', 'O'}, {1, 0, 0, '-', '-'}, {1, 0, 1, '-', '-'}}},
        {"farinsidewall",
         {{0, 0, 0, 'O', 'O'}, {0, 0, 1, 'I', 'O'}, {0, 1, 0, 'O', 'I'}, {0, 1, 1, 'I', 'I'}, {1, 1, 0, 'I', 'O'},
          {1, 1, 1, 'I', 'I'}, {1, 0, 0, '-', '-'}}},
        {"faroutsidewall",
         {{0, 0, 0, 'O', 'O'}, {0, 0, 1, 'I', 'O'}, {0, 1, 0, 'O', 'O'}, {0, 1, 1, 'I', 'O'}, {1, 1, 0, 'O', 'O'},
          {1, 1, 1, 'O', 'I'}, {1, 0, 0, '-', '-'}}},
        {"through",
         {{0, 0, 0, 'O', 'O'}, {0, 0, 1, 'I', 'O'}, {0, 1, 0, 'O', 'O'}, {0, 1, 1, 'I', 'O'}, {1, 1, 0, '-', '-'},
          {1, 0, 0, '-', '-'}}},
        {"aligned", {{0, 0, 0, '-', '-'}, {0, 0, 1, '-', '-'}, {1, 0, 0, '-', '-'}, {1, 0, 1, '-', '-'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        JointWindow* j = joint(6, 0.5, 4, 0.5, 70, 0, c.surface);
        pullBoth(j);
        for (const Line& l : c.lines) {
            SCOPED_TRACE(::testing::Message() << "component " << l.component << " end " << l.end << " line " << l.kind);
            const CutPath* line = cutLine(j, l.component, l.end, l.kind);
            if (l.header == '-') {
                EXPECT_EQ(line->count(), 0);
                continue;
            }
            expectOnBoth(line, l.header == 'O' ? r.ho : r.hi, l.branch == 'O' ? r.bo : r.bi, theta, 0.0);
            // The far end is cut on the far side of the header.
            for (const CutPoint* p : line->points)
                EXPECT_TRUE(l.end == 0 ? p->y >= -1e-4 : p->y <= 1e-4) << p->y;
        }
    }
}

TEST_F(BranchTest, NotchedPipeIsOneClosedLineWithItsNotchOnTheFarSide)
{
    JointWindow* j = interference();  // Offset 2: the notched pipe reaches past the primary's side
    ASSERT_EQ(j->pathsFor(1, PS_PRINT), 0);
    const double ho = 3, bo = 2, bi = 1.5, o = 2, theta = 45 * PI / 180;
    const CutPath* line3d = cutLine(j, 1, 0, 0, PS_PRINT);
    ASSERT_GE(line3d->count(), 40);
    int notched = 0;
    for (const CutPoint* p : line3d->points) {
        EXPECT_NEAR(std::hypot(p->x, p->y), ho, 1e-4 * ho);
        if (std::fabs(bo * std::sin(p->param) + o) > ho) {
            ++notched;
            EXPECT_LE(p->y, 1e-5);
        }
    }
    EXPECT_GT(notched, 3);
    expectOnBoth(cutLine(j, 1, 0, 1, PS_PRINT), ho, bi, theta, o);

    const CutPath* outline = templateLine(j, 1, 0, 2, PS_PRINT);
    const int n = outline->count();
    ASSERT_GE(n, 40);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(outline->points[static_cast<size_t>(i)]->param, 2 * PI * i / (n - 1) - PI, 1e-5);
    // Closed, and without a gap on the wrap-around template (a step of one
    // circumference is the seam).
    const double around = 2 * PI * bo;
    auto step = [around](const CutPoint* a, const CutPoint* b) {
        const double dy = std::fabs(b->y - a->y);
        return std::hypot(b->x - a->x, std::min(dy, std::fabs(dy - around)));
    };
    EXPECT_LT(step(outline->points.front(), outline->points.back()), 1e-3);
    for (int i = 1; i < n; ++i)
        EXPECT_LT(step(outline->points[static_cast<size_t>(i - 1)], outline->points[static_cast<size_t>(i)]),
                  around / 8)
            << i;
    // The quadrant points in the notch are missing, and none is not a number.
    for (int q = 0; q < 5; ++q) {
        CutPoint p;
        j->paths.quadrant3D(&p, 1, 0, q, nullptr);
        EXPECT_FALSE(std::isnan(p.x));
        if (p.param != CUTPOINT_NONE) {
            EXPECT_GE(p.y, 0.0f);
        }
    }
}
