// The cone branch module's line steps on their own: the sweep's step
// count, the passes a construction can reach, the pruning of a line that
// turns back, and the checks and refinement of the miter's end-to-end line.
#include "cone_fixture.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/template_seam.h"
#include "geometry/shape_params.h"

namespace {

constexpr int WARN_ALL = static_cast<int>(0xFFFF0000u);

CutPoint flatPoint(float angle, float radius, float param)
{
    CutPoint p;
    p.x = 1.0f;
    p.y = angle * radius;
    p.angle = angle;
    p.param = param;
    p.radius = radius;
    return p;
}

std::vector<float> anglesOf(const CutPath& line)
{
    std::vector<float> a;
    for (const CutPoint* p : line.points)
        a.push_back(p->angle);
    return a;
}

}  // namespace

TEST_F(ConeTest, StepsScaleWithTheEndRadiiWithinTheirBounds)
{
    struct Case {
        int count;
        float r1, r2;
        int steps;
    };
    for (const Case& c : {Case{90, 2.5f, 1.5f, 225}, Case{90, 6.0f, 1.0f, 1620}, Case{10, 1.0f, 1.0f, 30},
                          Case{90, 1.5f, 2.5f, 81}, Case{90, 2.5f, 1e-6f, 100000}})
        EXPECT_EQ(conebranch_steps(c.count, 2.5f, c.r1, c.r2, "in"), c.steps) << c.r1 << " " << c.r2;
    // Without a count, the printed points of the branch's circumference.
    EXPECT_EQ(conebranch_steps(0, 2.0f, 2.0f, 2.0f, "in"),
              static_cast<int>(print_steps(4.0f * GEOM_PI, "in") * 1.5));
}

// The request for the near-parallel preparation is seeded only when the
// value is empty; a branch narrowing to almost nothing still sweeps a
// bounded line.
TEST_F(ConeTest, SweepSeedsThePreparationRequestOnce)
{
    JointWindow* j = cone(0);
    j->paramS("miterpredata", "", 1);
    conebranch_genpath3d(j, 1, PS_DISP, 90);
    EXPECT_STREQ(j->getS("miterpredata"), "s=225");
    j->paramS("miterpredata", "kept", 1);
    conebranch_genpath3d(j, 1, PS_DISP, 90);
    EXPECT_STREQ(j->getS("miterpredata"), "kept");
}

// A near construction never reaches the far wall: its pass 1 has no lines
// and no quadrant points. A cone branch whose apex stands outside the
// header at 0 degrees keeps pass 0; inside it, with its apex toward end 1,
// there is nothing to cut and it says so.
TEST_F(ConeTest, PassesTheBranchCannotReachAreDropped)
{
    JointWindow* j = cone(0);
    conebranch_genpath3d(j, 0, PS_DISP, 90);
    EXPECT_GT(j->paths.cutLine(PS_DISP, 0, 0, 0)->count(), 10);
    EXPECT_EQ(j->paths.cutLine(PS_DISP, 0, 1, 0)->count(), 0);
    for (int i = 0; i < 5; ++i) {
        CutPoint q;
        j->paths.quadrant3D(&q, 0, 1, i, nullptr);
        EXPECT_EQ(q.param, CUTPOINT_NONE) << i;
    }
    // A short cone narrowing toward end 2 whose apex lies inside the header's
    // inside surface reaches neither wall from there.
    for (const auto& [name, value] : {std::pair{"BranchOD", "3"}, std::pair{"BranchOD2", "1"},
                                      std::pair{"BranchLen", "1"}, std::pair{"BranchOrg", "0"},
                                      std::pair{"BranchThick", "0.2"}})
        set(j, name, value);
    j->messages.clear();
    EXPECT_EQ(conebranch_genpath3d(j, 0, PS_DISP, 90), static_cast<int>(0x800000FFu));
    EXPECT_EQ(countOf(j, 255, "No valid intersection with these settings."), 1);
    EXPECT_EQ(countOf(j, static_cast<int>(0x80000000u), "No valid intersection with these settings."), 1);
    EXPECT_EQ(j->paths.cutLine(PS_DISP, 0, 0, 0)->count(), 0);
    // On the header's axis (Theta 0), with the apex inside the header, the
    // branch starts inside it.
    set(j, "Theta", "0");
    set(j, "BranchLen", "4");
    j->messages.clear();
    conebranch_genpath3d(j, 0, PS_DISP, 90);
    EXPECT_EQ(countOf(j, 255, "No intersections in this configuration. Branch starts inside header."), 1);
    EXPECT_EQ(j->paths.cutLine(PS_DISP, 0, 0, 0)->count(), 0);
}

// Forward over the first half of the sweep the template angle must not
// fall, backward over the second it must not rise: each offending pair
// goes. Too short a line is emptied; a line all in the first half ends.
TEST_F(ConeTest, PruningDropsBackTrackingPairs)
{
    JointWindow* j = cone(1);
    set(j, "MainOD2", "3");  // a pipe primary: its template is angle times radius
    const float R = 1.5f;
    auto line = [&](std::initializer_list<std::pair<float, float>> points) {
        auto* l = new CutPath;
        l->joint = j;
        l->component = 0;
        for (const auto& [angle, param] : points) {
            const CutPoint p = flatPoint(angle, R, param);
            l->push(&p);
        }
        return l;
    };
    CutPath* back = line({{-3.0f, -3.0f}, {-2.0f, -2.0f}, {-2.2f, -2.2f}, {-1.0f, -1.0f}, {1.0f, 1.0f},
                          {2.0f, 2.0f}, {3.0f, 3.0f}});
    conebranch_prunepath(back);
    EXPECT_EQ(anglesOf(*back), (std::vector<float>{-3.0f, -1.0f, 1.0f, 2.0f, 3.0f}));
    CutPath* rising = line({{-3.0f, -3.0f}, {-1.0f, -1.0f}, {1.0f, 1.0f}, {2.2f, 2.2f}, {2.0f, 2.0f},
                            {3.0f, 3.0f}});
    conebranch_prunepath(rising);
    EXPECT_EQ(anglesOf(*rising), (std::vector<float>{-3.0f, -1.0f, 1.0f, 3.0f}));
    CutPath* two = line({{-1.0f, -1.0f}, {1.0f, 1.0f}});
    conebranch_prunepath(two);
    EXPECT_EQ(two->count(), 0);
    // A whole turn swept in the first half only: the walk goes round and
    // round without a back-turn, and still ends.
    CutPath* firstHalf = line({{-3.0f, -1.0f}, {-1.5f, -1.0f}, {0.0f, -1.0f}, {1.5f, -1.0f}, {3.0f, -1.0f}});
    conebranch_prunepath(firstHalf);
    EXPECT_EQ(firstHalf->count(), 5);
    for (CutPath* l : {back, rising, two, firstHalf})
        delete l;
}

class ConeMiterLineTest : public ConeTest {
protected:
    // A miter of two pipes of radius 1, length 8, origin 0, and its four
    // pass-0 lines filled with the same points round the primary.
    JointWindow* miter()
    {
        JointWindow* j = cone(1);
        for (const char* name : {"MainOD", "MainOD2", "BranchOD", "BranchOD2"})
            set(j, name, "2");
        for (const char* name : {"MainOrg", "BranchOrg"})
            set(j, name, "0");
        set(j, "MainThick", "0.1");
        set(j, "BranchThick", "0.1");
        return j;
    }
    static CutPoint onPipe(float angle, float z, float param)
    {
        CutPoint p;
        p.x = std::sin(angle);
        p.y = std::cos(angle);
        p.z = z;
        p.angle = angle;
        p.param = param;
        return p;
    }
    static void fill(JointWindow* j, const std::vector<CutPoint>& points, int secondaryCount = -1)
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 2; ++k) {
                CutPath* l = j->paths.cutLine(PS_DISP, c, 0, k);
                l->clear();
                const int n = c == 1 && secondaryCount >= 0 ? secondaryCount : static_cast<int>(points.size());
                for (int i = 0; i < n; ++i)
                    l->push(&points[static_cast<size_t>(i % points.size())]);
            }
    }
    static std::vector<CutPoint> ring(int n)
    {
        std::vector<CutPoint> pts;
        for (int i = 0; i < n; ++i) {
            const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(n - 1);
            pts.push_back(onPipe(i == n - 1 ? GEOM_PI : a, 0.2f * std::cos(a), i == 0 ? -3.1415927f : a));
        }
        return pts;
    }
    static int count(JointWindow* j, int c, int k) { return j->paths.cutLine(PS_DISP, c, 0, k)->count(); }
};

TEST_F(ConeMiterLineTest, ShapeOrientationAndStartAreChecked)
{
    JointWindow* j = miter();
    fill(j, ring(4));
    j->messages.clear();
    EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 0);
    EXPECT_GT(count(j, 0, 0), 4);  // refined
    fill(j, ring(5), 6);
    EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 255);
    EXPECT_EQ(count(j, 0, 0) + count(j, 1, 1), 0);
    EXPECT_TRUE(j->messages.messages.empty());

    // An upward jump of 3 round the axis is refused; the seam's fall of 3 is not.
    std::vector<CutPoint> jump = ring(8);
    jump[3].angle = jump[2].angle + 3.0f;
    fill(j, jump);
    EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 255);
    EXPECT_EQ(countOf(j, 255, "Cones do not intersect enough, Not a valid end to end orientation."), 1);
    EXPECT_EQ(count(j, 1, 0), 0);
    std::vector<CutPoint> seam = ring(8);
    for (size_t i = 5; i < seam.size(); ++i)
        seam[i].angle -= 3.0f;
    fill(j, seam);
    EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 0);

    std::vector<CutPoint> late = ring(8);
    late[0].param = -3.1f;
    fill(j, late);
    EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 255);
    EXPECT_EQ(countOf(j, 255, "Secondary cone passes by tip of primary cone."), 1);
    EXPECT_EQ(count(j, 0, 0), 8);
}

// A line that goes twice round the primary (as one does when the
// secondary passes close by the primary's tip) has no one template: all
// four lines are cleared and the orientation refused; once round passes.
TEST_F(ConeMiterLineTest, ALineTwiceRoundThePrimaryIsRefused)
{
    JointWindow* j = miter();
    for (int turns : {1, 2}) {
        std::vector<CutPoint> pts;
        const int n = 40;
        for (int i = 0; i < n; ++i) {
            const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(n - 1);
            const float round = i == n - 1 ? GEOM_PI * static_cast<float>(2 - turns)
                                           : seam_angle_into_turn(static_cast<float>(turns) * a);
            pts.push_back(onPipe(round, 0.2f * std::cos(a), i == 0 ? -3.1415927f : a));
        }
        fill(j, pts);
        j->messages.clear();
        SCOPED_TRACE(turns);
        const char* text = "Cones do not intersect enough, Not a valid end to end orientation.";
        if (turns == 1) {
            EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 0);
            EXPECT_EQ(countOf(j, 255, text), 0);
            EXPECT_GE(count(j, 0, 0), n);
        } else {
            EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 255);
            EXPECT_EQ(countOf(j, 255, text), 1);
            EXPECT_EQ(count(j, 0, 0) + count(j, 0, 1) + count(j, 1, 0) + count(j, 1, 1), 0);
        }
    }
}

// Radii 1 and 1, length 8, origin 0: points farther than sqrt(224) from
// the origin go, with a warning; the refinement puts points on the pipe,
// tagged and with their angle as param, and leaves no long step.
TEST_F(ConeMiterLineTest, FarPointsAreTruncatedAndGapsRefinedOnTheSurface)
{
    JointWindow* j = miter();
    std::vector<CutPoint> pts = ring(12);
    pts[3].z = std::sqrt(225.0f - 1.0f) + 1e-3f;  // 15 from the origin
    pts[8].z = std::sqrt(14.9f * 14.9f - 1.0f);   // 14.9
    fill(j, pts);
    j->messages.clear();
    EXPECT_EQ(conebranch_genmiterpath(j, PS_DISP), 0);
    EXPECT_EQ(countOf(j, WARN_ALL, "Very long cutpath truncated: result may not be valid."), 1);
    for (int c = 0; c < 2; ++c) {
        const CutPath* L = j->paths.cutLine(PS_DISP, c, 0, 0);
        bool kept = false;
        int inserted = 0;
        for (const CutPoint* q : L->points) {
            const double d = std::hypot(q->x, q->y, q->z);
            EXPECT_LE(d * d, 224.0) << c;
            kept |= std::fabs(d - 14.9) < 1e-3;
            if (q->tag & 0x400000) {
                ++inserted;
                // The points were put on the primary only: it holds them on its surface.
                if (c == 0) {
                    EXPECT_NEAR(std::hypot(q->x, q->y), 1.0, 1e-4);
                }
                EXPECT_EQ(q->param, q->angle);
            }
        }
        EXPECT_TRUE(kept) << c;
        EXPECT_GT(inserted, 0) << c;
    }
}


class ConeHeaderLineTest : public ConeTest {
protected:
    // A joint on a pipe header of radius 1.5 whose pass-0 cut lines are
    // the given angles round it (param from -pi upward with the index).
    JointWindow* withHeaderLines(int variant, const std::vector<float>& outside, const std::vector<float>& inside)
    {
        JointWindow* j = cone(variant);
        set(j, "MainOD", "3");
        set(j, "MainOD2", "3");
        set(j, "MainThick", "0.2");
        set(j, "Theta", "60");
        const std::vector<float>* angles[2] = {&outside, &inside};
        for (int k = 0; k < 2; ++k) {
            CutPath* line = j->paths.cutLine(PS_DISP, 0, 0, k);
            line->clear();
            const float r = k == 0 ? 1.5f : 1.3f;
            const int n = static_cast<int>(angles[k]->size());
            for (int i = 0; i < n; ++i) {
                const float a = (*angles[k])[static_cast<size_t>(i)];
                CutPoint p;
                p.x = r * std::sin(a);
                p.y = r * std::cos(a);
                p.z = 0.5f + 0.1f * std::cos(a);
                p.angle = a;
                p.radius = r;
                p.param = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(i) / static_cast<float>(n - 1);
                line->push(&p);
            }
        }
        return j;
    }
    static std::vector<float> round(int n)
    {
        std::vector<float> a;
        for (int i = 0; i < n; ++i)
            a.push_back(-3.1f + 6.2f * static_cast<float>(i) / static_cast<float>(n - 1));
        return a;
    }
    // A line that goes a little way round from -3 and comes back: it misses
    // most of the turn's quarters.
    static std::vector<float> outAndBack()
    {
        std::vector<float> a;
        for (int i = 0; i < 20; ++i)
            a.push_back(-3.0f + 0.1f * static_cast<float>(i < 10 ? i : 20 - i));
        return a;
    }
};

// A branch's header line that turns back while the other does not lies on
// the header's axis: nothing is drawn and the boundary message says why.
TEST_F(ConeHeaderLineTest, OneTurningLineIsTheBoundaryCase)
{
    std::vector<float> back = round(40);
    for (size_t i = 18; i < 22; ++i)
        back[i] = back[17] - 0.05f * static_cast<float>(i - 17);
    JointWindow* j = withHeaderLines(0, round(40), back);
    j->messages.clear();
    EXPECT_EQ(conebranch_genpath2d(j, 0, PS_DISP), 1);
    EXPECT_EQ(countOf(j, 1,
                      "Branch wall bevel is on the header axis. This is a boundary condtion that can not result in a "
                      "useful template. So, it is not drawn."),
              1);
    EXPECT_EQ(j->paths.templatePath(PS_DISP, 0, 0, 0)->count(), 0);
    EXPECT_EQ(j->getI("headCT_E"), 0);
}

// End to end, a header line that turns back but passes every quarter is
// pruned and the header is cut at its end; one that misses a quarter
// cannot be used.
TEST_F(ConeHeaderLineTest, EndToEndLinesArePrunedOrRefused)
{
    std::vector<float> back = round(40);
    back[20] = back[18];
    JointWindow* j = withHeaderLines(1, back, back);
    j->messages.clear();
    EXPECT_EQ(conebranch_genpath2d(j, 0, PS_DISP), 0);
    EXPECT_EQ(j->getI("headCT_E"), 1);
    const CutPath* pruned = j->paths.templatePath(PS_DISP, 0, 0, 0);
    EXPECT_EQ(pruned->count(), 38);
    EXPECT_EQ(pruned->kind, PM_ENDCUT);

    const std::vector<float> half = outAndBack();
    JointWindow* k = withHeaderLines(1, half, half);
    k->messages.clear();
    EXPECT_EQ(conebranch_genpath2d(k, 0, PS_DISP), 255);
    EXPECT_EQ(countOf(k, 255, "Could not generate End to End joint because of invalid orientation of components."), 1);
    EXPECT_EQ(k->paths.templatePath(PS_DISP, 0, 0, 0)->count(), 0);
}

// A cone interference's primary line that misses a quarter refuses the
// primary's hole alone: its secondary is cut all round and still drawn.
TEST_F(ConeHeaderLineTest, AnInterferenceRefusesOnlyThePrimaryHole)
{
    const std::vector<float> half = outAndBack();
    JointWindow* j = withHeaderLines(2, half, half);
    j->messages.clear();
    EXPECT_EQ(conebranch_genpath2d(j, 0, PS_DISP), 1);
    EXPECT_EQ(countOf(j, 1, ""), 1);
    EXPECT_EQ(countOf(j, static_cast<int>(0xFFFF0000u), "Header cone hole not generated."), 1);
    EXPECT_EQ(j->messages.messages.size(), 2u);
    EXPECT_EQ(j->paths.templatePath(PS_DISP, 0, 0, 0)->count(), 0);
    EXPECT_EQ(j->messages.find(1, -1, 1), 0);
}
