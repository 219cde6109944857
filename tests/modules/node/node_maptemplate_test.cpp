// The node's template mapping: loose end-cut points straightened, the two
// halves of a pipe through the header lined up, the combined line of each
// bevel keyword, and the crossings of two template lines.
#include <algorithm>
#include <cmath>

#include "app/joint/joint_path_state.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "node_geometry_fixture.h"

namespace {

class NodeMapTemplateTest : public NodeGeometryTest {
protected:
    CutPath* templ(int c, int e, int kind) { return joint->paths.templatePath(PS_PRINT, c, e, kind); }
    void generate() { node_genpath(joint.get(), GP_3D, 0, PS_PRINT, 0); }
    float onGridMin(int c)
    {
        float m = 1e9f;
        for (int kind : {0, 1})
            for (const CutPoint* p : templ(c, 0, kind)->points)
                if (node_on_grid(p->param))
                    m = std::min(m, p->x);
        return m;
    }
    int offGrid(int c, float x)
    {
        int n = 0;
        for (int kind : {0, 1})
            for (const CutPoint* p : templ(c, 0, kind)->points)
                if (!node_on_grid(p->param)) {
                    EXPECT_FLOAT_EQ(p->x, x) << c << " " << kind << " at " << p->param;
                    ++n;
                }
        return n;
    }
};

TEST_F(NodeMapTemplateTest, LooseEndCutPointsTakeTheNearestPositionOfTheCut)
{
    // Half beside the header: the lines that miss it have no partner.
    makeNode(0, {{5, 0.5}, {2, 0.25, 90, 0, 2.2}});
    generate();
    EXPECT_GT(offGrid(1, onGridMin(1)), 0);
}

TEST_F(NodeMapTemplateTest, TheTwoHalvesOfAPipeThroughTheHeaderMeet)
{
    // Larger than the header, on one axis, pointing apart.
    makeNode(0, {{2, 0.2}, {4, 0.25, 90}, {4, 0.25, 90, 0, 0, 180}});
    generate();
    const float first = onGridMin(1);
    ASSERT_LT(first, 1e8f);
    // Branch 2 runs along -y: its axial -first is the plane y = first.
    EXPECT_GT(offGrid(2, -first), 0);
    // A branch of another wall is no half of the same pipe.
    makeNode(0, {{2, 0.2}, {4, 0.25, 90}, {4, 0.3, 90, 0, 0, 180}});
    generate();
    EXPECT_GT(offGrid(2, onGridMin(2)), 0);
}

TEST_F(NodeMapTemplateTest, TheBevelKeywordsChooseTheCombinedLine)
{
    struct Case {
        const char* secondary;
        int sign;  // +1 the farther line, -1 the nearer, 0 none
    };
    for (const Case& k : {Case{"bevelcut", 0}, Case{"perpcut", 1}, Case{"handbevel", -1}}) {
        makeNode(0, {{5, 0.5}, {3, 0.5, 60}});
        set("SecondaryBevel", k.secondary);
        refresh();
        generate();
        const CutPath* t0 = templ(1, 0, 0);
        const CutPath* t1 = templ(1, 0, 1);
        const CutPath* t2 = templ(1, 0, 2);
        if (k.sign == 0) {
            EXPECT_EQ(t2->count(), 0) << k.secondary;
            continue;
        }
        ASSERT_GT(t2->count(), 10) << k.secondary;
        for (float a = -3.0f; a < 3.1f; a += 0.4f) {
            CutPoint p0, p1, p2;
            t0->pointAtAngle(&p0, a);
            t1->pointAtAngle(&p1, a);
            t2->pointAtAngle(&p2, a);
            const float want = k.sign > 0 ? std::max(p0.x, p1.x) : std::min(p0.x, p1.x);
            EXPECT_NEAR(p2.x, want, 2e-3f) << k.secondary << " at " << a;
        }
        CutPoint q;
        joint->paths.flatQuadrant(&q, 1, 0, 0, nullptr);
        EXPECT_EQ(q.param, CUTPOINT_NONE);
        EXPECT_EQ(q.tag, NODE_TAG_NONE);
    }
    // Bevel cut holes have no combined line either.
    EXPECT_EQ(templ(0, 0, 2)->count(), 0);
}

TEST_F(NodeMapTemplateTest, CrossingsAtASharedVertexAreReportedOnce)
{
    makeNode(0, {{5, 0.5}, {2, 0.25, 90}});
    node_branchtable(joint.get());
    auto flat = [](CutPath* line, float x, float y) { line->pushXYZ(x, y, 0.0f, 0.0f, 2.5f, y / 2.5f, 0); };
    CutPath A, B, out;
    flat(&A, 0.0f, 0.0f);
    flat(&A, 1.0f, 1.0f);
    flat(&A, 2.0f, 0.0f);
    // Through A's middle vertex.
    flat(&B, 1.0f, 2.0f);
    flat(&B, 1.0f, -1.0f);
    EXPECT_EQ(node_crossings(joint.get(), 0, &out, &A, &B, 7), 1);
    EXPECT_FLOAT_EQ(out.points[0]->x, 1.0f);
    EXPECT_FLOAT_EQ(out.points[0]->y, 1.0f);
    EXPECT_EQ(out.points[0]->tag, 7);
    // Crossing two segments away from their ends: two points.
    CutPath C, twice;
    flat(&C, 0.5f, 2.0f);
    flat(&C, 0.5f, 0.25f);
    flat(&C, 1.5f, 0.25f);
    flat(&C, 1.5f, 2.0f);
    EXPECT_EQ(node_crossings(joint.get(), 0, &twice, &A, &C, 7), 2);
    CutPath none;
    EXPECT_EQ(node_crossings(joint.get(), 0, &none, &A, &none, 7), 0);
}

TEST_F(NodeMapTemplateTest, TemplatePointsGoBackToTheirCutLinePoints)
{
    makeNode(0, {{5, 0.5}, {3, 0.25, 50, 0.5, 0.4, 25}, {2, 0.25, 120, -1, -0.4, -30}});
    generate();
    for (int c = 1; c < 3; ++c) {
        const float R = joint->shape(c)->radius1;
        const CutPath* line = joint->paths.cutLine(PS_PRINT, c, 0, 0);
        const CutPath* t = templ(c, 0, 0);
        ASSERT_GT(t->count(), 10) << c;
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < t->count(); ++i) {
            const CutPoint& p = *line->points[static_cast<size_t>(i)];
            CutPoint back;
            node_mapto3d(joint.get(), &back, t->points[static_cast<size_t>(i)], c, R, R, 0);
            if (axisDistance(c, p) < R * 0.999)
                continue;  // a point of the bore mapped onto the outside
            EXPECT_NEAR(back.x, p.x, 1e-4f * R) << c << " " << i;
            EXPECT_NEAR(back.y, p.y, 1e-4f * R) << c << " " << i;
            EXPECT_NEAR(back.z, p.z, 1e-4f * R) << c << " " << i;
            lo = std::min(lo, t->points[static_cast<size_t>(i)]->y);
            hi = std::max(hi, t->points[static_cast<size_t>(i)]->y);
        }
        EXPECT_LE(hi - lo, 2.0f * 3.1415927f * R + 1e-4f) << c;
    }
}

}  // namespace
