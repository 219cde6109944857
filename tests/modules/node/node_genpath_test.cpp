// The node's GenPath: which ends each pass generates, the requests that do
// nothing, the radii and flags of the sweeps, and every template against the
// closed forms of one branch on the header and of the header miter.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "node_geometry_fixture.h"

namespace {

constexpr double PI = 3.14159265358979;
// About 0.00197 inches, the tolerance for template points against their closed forms.
constexpr double MM = 0.05 / 25.4;  // 0.05 mm in inches

// Gives short access to the joint's stored lines by component, end and kind. The lines are filled
// by generate(), so a test sets up a node, generates and then reads.
class NodeGenPathTest : public NodeGeometryTest {
protected:
    CutPath* cut(int c, int e, int kind, int set = PS_PRINT) { return joint->paths.cutLine(set, c, e, kind); }
    CutPath* templ(int c, int e, int kind, int set = PS_PRINT) { return joint->paths.templatePath(set, c, e, kind); }
    // A count of 0 leaves the number of steps to the module, while a positive one asks for that
    // many.
    int generate(int set = PS_PRINT, int count = 0) { return node_genpath(joint.get(), GP_3D, 0, set, count); }
    // A template line that spans its pipe's circumference and closes.
    void expectWrapsAround(const CutPath* t, float r, const char* what)
    {
        // A failed ASSERT leaves only this helper and the caller carries on, but it keeps front()
        // and back() below from being called on an empty line.
        ASSERT_GT(t->count(), 10) << what;
        float lo = 1e9f, hi = -1e9f;
        for (const CutPoint* p : t->points) {
            lo = std::min(lo, p->y);
            hi = std::max(hi, p->y);
        }
        // A template's y is arc length around the pipe, from minus to plus half the circumference.
        // For r = 2 that is -6.283 to 6.283, within 0.002.
        EXPECT_NEAR(lo, -PI * r, 1e-3 * r) << what;
        EXPECT_NEAR(hi, PI * r, 1e-3 * r) << what;
        // The first and last points meet when the template is wrapped round the pipe, so their
        // axial positions must agree.
        EXPECT_NEAR(t->points.front()->x, t->points.back()->x, 1e-4 * r) << what;
    }
};

TEST_F(NodeGenPathTest, ANodeOfThreePipesGeneratesTheBranchEndsAndTheHolesOfLaterPipes)
{
    // Branch 2 ends on branch 1 above the header: it cuts a hole into
    // branch 1 and none into the header, whose end of it reports so.
    makeNode(0, {{5, 0.5}, {1, 0.1, 90}, {0.5, 0.05, 45, -4}});
    // Branch 2 starts at -4 along the header and rises at 45 degrees, so its axis meets that of
    // branch 1 at height 4, well outside the header's radius of 2.5.
    generate();
    EXPECT_GT(cut(1, 0, 0)->count(), 3);
    EXPECT_GT(cut(2, 0, 0)->count(), 3);
    EXPECT_GT(cut(0, 0, 0)->count(), 3) << "hole of branch 1 in the header";
    EXPECT_EQ(cut(0, 1, 0)->count(), 0) << "no hole of branch 2 in the header";
    // The value is 513, with the 2 of branch 2 held above the low byte.
    EXPECT_EQ(joint->messages.find(0, 1, 5), (2 << 8) | 1);
    EXPECT_GT(cut(1, 1, 0)->count(), 3) << "hole of branch 2 in branch 1";
    for (const CutPoint* p : cut(1, 1, 0)->points) {
        // The hole lies on the outside of branch 1, radius 0.5, and follows the bore of branch 2,
        // 0.25 - 0.05 = 0.2.
        EXPECT_NEAR(axisDistance(1, *p), 0.5, 1e-4);
        EXPECT_NEAR(axisDistance(2, *p), 0.2, 1e-4);
    }
    EXPECT_EQ(cut(2, 1, 0)->count(), 0) << "the last branch carries no hole";
    EXPECT_EQ(cut(0, 2, 0)->count(), 0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_CUTPATHS, c)) << c;
        EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_TEMPLATEPATHS, c)) << c;
    }
    // The header has one end for the hole of each branch, which makes 2. Branch 1 has its own end
    // cut and one hole end, also 2, and the last branch has just its end cut. An end counts even
    // when its line stays empty.
    EXPECT_EQ(node_cutcount(joint.get(), 3, 0), 2);
    EXPECT_EQ(node_cutcount(joint.get(), 3, 1), 2);
    EXPECT_EQ(node_cutcount(joint.get(), 3, 2), 1);
}

TEST_F(NodeGenPathTest, AMiteredNodeOfThreePipesCutsTheMiterAndTheHolesIntoBothPieces)
{
    // Four components result: pieces 0 and 1 of the header, then the branches as 2 and 3.
    makeNode(1, {{5, 0.5}, {2, 0.25, 90, -2}, {2, 0.25, 60, 2.5}}, 130.0);
    generate();
    for (int piece : {0, 1}) {
        EXPECT_GT(cut(piece, 0, 0)->count(), 3) << "miter of piece " << piece;
        EXPECT_GT(cut(piece, 0, 1)->count(), 3) << "inside miter of piece " << piece;
    }
    EXPECT_GT(cut(2, 0, 0)->count(), 3) << "end cut of branch 1";
    EXPECT_GT(cut(3, 0, 0)->count(), 3) << "end cut of branch 2";
    EXPECT_EQ(cut(3, 1, 0)->count(), 0);
    // Each piece has the miter as end 0 and one end for each of the two branches, so 3. Branch 1
    // has its end cut and an end for branch 2, and branch 2 has only its end cut.
    EXPECT_EQ(node_cutcount(joint.get(), 4, 0), 3);
    EXPECT_EQ(node_cutcount(joint.get(), 4, 1), 3);
    EXPECT_EQ(node_cutcount(joint.get(), 4, 2), 2);
    // Each branch's hole lies in one piece; its end there is swept, the
    // other piece's end of it reports the missing hole.
    int holes = 0;
    // End k of a header piece belongs to branch k, so four ends are looked at and at least two
    // must carry a swept line.
    for (int piece : {0, 1})
        for (int k : {1, 2})
            holes += cut(piece, k, 0)->count() > 3;
    EXPECT_GE(holes, 2);
}

TEST_F(NodeGenPathTest, OnlyThe3DRequestGeneratesButEveryRequestBuildsTheTable)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 45}});
    for (int what : {GP_2D, GP_BOTH}) {
        // Emptying the table first shows that the two entries counted below come from this very
        // request and not from an earlier one.
        node_table(joint.get())->clear();
        EXPECT_EQ(node_genpath(joint.get(), what, 0, PS_PRINT, 0), 0);
        EXPECT_EQ(node_table(joint.get())->count(), 2);
        EXPECT_EQ(cut(1, 0, 0)->count(), 0);
        EXPECT_FALSE(joint->isvalid(PS_PRINT, CV_TEMPLATEPATHS, 0));
    }
}

TEST_F(NodeGenPathTest, AHeaderAloneHasNoTemplateAndCountsAsDone)
{
    makeNode(0, {{5, 0.5}});
    generate();
    EXPECT_EQ(cut(0, 0, 0)->count(), 0);
    EXPECT_EQ(templ(0, 0, 0)->count(), 0);
    // Valid means that generation has run for the component, not that it has a line. Both flags
    // are set although the paths are empty.
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_CUTPATHS, 0));
    EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_TEMPLATEPATHS, 0));
}

TEST_F(NodeGenPathTest, TheBranchBoreEndsOnTheHeaderBoreOnlyWhenAligned)
{
    struct Case {
        const char* through;
        double header;
    };
    // The header's bore has radius 2.5 - 0.5 = 2.0 and its outer surface 2.5. The branch's own
    // bore is 1.5 - 0.5 = 1.0 in both cases.
    for (const Case& k : {Case{"aligned", 2.0}, Case{"surface", 2.5}}) {
        makeNode(0, {{5, 0.5}, {3, 0.5, 60}});
        set("ThroughSurface", k.through);
        // makeNode has already built the shapes with the default construction, so they must be
        // made again after the setting changes.
        refresh();
        generate();
        const CutPath* inside = cut(1, 0, 1);
        ASSERT_GT(inside->count(), 10);
        for (const CutPoint* p : inside->points) {
            EXPECT_NEAR(axisDistance(0, *p), k.header, 1e-3) << k.through;
            EXPECT_NEAR(axisDistance(1, *p), 1.0, 1e-3) << k.through;
        }
    }
}

TEST_F(NodeGenPathTest, PrintStepsFollowTheCircumferenceAndTheDisplaySetItsCount)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}});
    generate(PS_PRINT, 0);
    const int print = cut(1, 0, 0)->count();
    generate(PS_DISP, 25);
    const int display = cut(1, 0, 0, PS_DISP)->count();
    EXPECT_GT(print, display);
    // The requested count is a lower limit, since a line may hold further points.
    EXPECT_GE(display, 25);
    // Quadrant points of an end cut lie on the 0.0001 grid or are missing.
    for (int i = 0; i < 5; ++i) {
        CutPoint q;
        joint->paths.quadrant3D(&q, 1, 0, i, nullptr);
        // A quadrant that the line lacks is marked with CUTPOINT_NONE in its parameter, which need
        // not lie on the grid.
        EXPECT_TRUE(q.param == CUTPOINT_NONE || node_on_grid(q.param)) << i;
    }
}

TEST_F(NodeGenPathTest, TheBranchTemplateIsTheClosedFormOfOneBranchOnTheHeader)
{
    struct Case {
        double R, r, theta, offset;
    };
    // The three cases are a plain 45 degree branch, one shifted sideways by 1.2, and one as wide
    // as the header. In the last the root falls to 0 at a quarter turn, where the two surfaces
    // just touch.
    for (const Case& k : {Case{2.5, 2, 45, 0}, Case{3, 1, 30, 1.2}, Case{2.5, 2.5, 90, 0}}) {
        makeNode(0, {{2 * k.R, 0.25}, {2 * k.r, 0.25, k.theta, 0, k.offset}});
        generate();
        const CutPath* t = templ(1, 0, 0);
        expectWrapsAround(t, static_cast<float>(k.r), "end cut");
        const double th = k.theta * PI / 180.0;
        for (const CutPoint* p : t->points) {
            // Dividing arc length by the radius gives the angle around the branch, and the formula
            // then gives the distance along its axis to the header surface. For R = 2.5, r = 2 at
            // 45 degrees, x is (2.5 - 1.4142) / 0.7071 = 1.5355 at a = 0 and 5.5355 at half a
            // turn.
            const double a = p->y / k.r;
            const double x =
                (std::sqrt(k.R * k.R - std::pow(k.offset + k.r * std::sin(a), 2)) - k.r * std::cos(a) * std::cos(th)) /
                std::sin(th);
            EXPECT_NEAR(p->x, x, MM) << k.theta << " at " << a;
        }
    }
}

TEST_F(NodeGenPathTest, TheHeaderHoleIsTheBranchBoreOnTheHeaderSurface)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 45}});
    generate();
    const CutPath* hole3d = cut(0, 0, 0);
    ASSERT_GT(hole3d->count(), 10);
    for (const CutPoint* p : hole3d->points) {
        // The hole lies on the header's outer radius 2.5 and on the branch's bore, 2 - 0.5 = 1.5,
        // not on its outside.
        EXPECT_NEAR(axisDistance(0, *p), 2.5, 1e-4 * 2.5);
        EXPECT_NEAR(axisDistance(1, *p), 1.5, 1e-4 * 2.5);
    }
    EXPECT_FLOAT_EQ(hole3d->points.front()->x, hole3d->points.back()->x) << "closed";
    EXPECT_FLOAT_EQ(hole3d->points.front()->z, hole3d->points.back()->z);
    const CutPath* t = templ(0, 0, 0);
    ASSERT_GT(t->count(), 10);
    const double R = 2.5, ri = 1.5, th = PI / 4;
    // Position along the header for bore angle a: ta is the distance along the branch axis to the
    // header surface, which is then projected onto the header. At a = 0, ta is (2.5 - 1.06066) /
    // 0.70711 = 2.03553, and the result is 1.43934 - 1.06066 = 0.37868.
    auto axial = [&](double a) {
        const double ta = (std::sqrt(R * R - std::pow(ri * std::sin(a), 2)) - ri * std::cos(a) * std::cos(th)) /
                          std::sin(th);
        return ta * std::cos(th) - ri * std::cos(a) * std::sin(th);
    };
    // These fixed numbers check the closed form itself before the template is measured against it.
    // The last one is the hole's greatest half width around the header, 2.5 * asin(0.6).
    EXPECT_NEAR(axial(0), 0.378680, 1e-6);
    EXPECT_NEAR(axial(PI / 2), 2.0, 1e-6);
    EXPECT_NEAR(axial(PI), 4.621320, 1e-6);
    EXPECT_NEAR(R * std::asin(ri / R), 1.608753, 1e-6);
    int checked = 0;
    for (const CutPoint* p : t->points) {
        // Inserted points lie on the straight lines between swept points, slightly off the true
        // curve, so the closed form does not hold for them.
        if (p->tag & NODE_TAG_INSERTED)
            continue;  // on chords
        // A swept hole point keeps its angle around the branch bore in param, so no angle has to
        // be recovered from y.
        const double a = p->param;
        EXPECT_NEAR(p->x, axial(a), MM) << a;
        EXPECT_NEAR(p->y, R * std::asin(ri * std::sin(a) / R), MM) << a;
        ++checked;
    }
    // Without this the loop would pass even if every point had been skipped as inserted.
    EXPECT_GT(checked, 20);
}

TEST_F(NodeGenPathTest, TheMiterTemplateOfEachPieceIsTheMitersClosedForm)
{
    makeNode(1, {{5, 0.5}, {2, 0.25, 90, -3}}, 130.0);
    generate();
    // Each piece is cut at half of the 130 degree miter. With cot 65 = 0.4663 the template runs
    // from x = 1.1658 at y = 0 to -1.1658 at half a turn.
    const double cot = 1.0 / std::tan(65.0 * PI / 180.0);
    for (int piece : {0, 1}) {
        const CutPath* t = templ(piece, 0, 0);
        expectWrapsAround(t, 2.5f, "miter");
        for (const CutPoint* p : t->points)
            EXPECT_NEAR(p->x, 2.5 * std::cos(p->y / 2.5) * cot, MM) << piece;
    }
}

}  // namespace

namespace {

// Runs 2 variants, 2 through settings and 3 bevels, 12 constructions in all, and checks only
// bounds, since crowded branches have no simple closed form.
TEST_F(NodeGenPathTest, EveryConstructionOfCrowdedNodesGivesFiniteLinesWithinOneTurn)
{
    // The first entry is the header, itself turned by 15 degrees. The branches differ in size,
    // angle, position and rotation, and some lie close enough to meet each other.
    const std::vector<NodePipeSetup> pipes = {{6, 0.5, 15},          {3, 0.3, 45, -2, 0.5, 10},
                                             {2.5, 0.25, 90, 0, -0.5, 100}, {2, 0.2, 135, 2, 0, 200},
                                             {3, 0.3, 60, 1, 0.8, -60},     {1.5, 0.2, 30, -1, 0, 300}};
    const char* const throughs[] = {"surface", "aligned"};
    const char* const bevels[] = {"bevelcut", "perpcut", "handbevel"};
    for (int variant : {0, 1})
        for (const char* through : throughs)
            for (const char* bevel : bevels) {
                makeNode(variant, pipes, 140.0);
                set("ThroughSurface", through);
                set("PrimaryBevel", bevel);
                set("SecondaryBevel", bevel);
                refresh();
                generate();
                // Six pipes make seven components when the header is split by the miter.
                const int n = variant ? 7 : 6;
                int lines = 0;
                for (int c = 0; c < n; ++c) {
                    const float R = joint->shape(c)->radius1;
                    for (int e = 0; e < node_cutcount(joint.get(), n, c); ++e)
                        for (int kind = 0; kind < 3; ++kind) {
                            const CutPath* t = templ(c, e, kind);
                            lines += t->count() > 0;
                            for (const CutPoint* p : t->points) {
                                ASSERT_TRUE(std::isfinite(p->x) && std::isfinite(p->y))
                                    << variant << through << bevel << " " << c << " " << e << " " << kind;
                                // Half a turn either way is PI * R, with 0.01 percent allowed for
                                // rounding: 9.4248 for R = 3.
                                ASSERT_LE(std::fabs(p->y), PI * R * 1.0001f)
                                    << variant << through << bevel << " " << c << " " << e << " " << kind;
                            }
                        }
                }
                // Empty templates would satisfy the point checks, so more lines than components
                // are required.
                EXPECT_GT(lines, n) << variant << through << bevel;
            }
}

}  // namespace
