// One partner of the node's point function: the crossings of a surface line
// with the partner's cylinder against a quadratic solved here, and a line
// along the partner's surface found by the tangent retry.
#include <cmath>
#include <cstring>

#include "modules/node/node_point_call.h"
#include "node_geometry_fixture.h"

namespace {

class NodePartnerTest : public NodeGeometryTest {
protected:
    // A call of branch 2's end cut with the line A + t u (|u| = 1).
    NodeCall call(const CutPoint& A, const CutPoint& u)
    {
        NodeCall k;
        k.joint = joint.get();
        k.g = node_geometry(joint.get());
        k.mode = NodeMode::EndCut;
        k.c = k.G = 2;
        k.N = 3;
        k.r1 = 2.5f;
        k.r2 = 1.0f;
        k.S = 3.5f;
        k.tol = k.S / 3000.0f;
        k.Rown = 1.0f;
        k.A = A;
        k.B = A;
        k.B.x += u.x;
        k.B.y += u.y;
        k.B.z += u.z;
        for (auto* v : {&k.nearParallel, &k.miterHit, &k.miterClip})
            v->assign(3, 0);
        k.miterFar.assign(3, 0.0f);
        k.stash.assign(3, CutPoint{});
        return k;
    }
};

CutPoint vec(float x, float y, float z)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.z = z;
    return p;
}

TEST_F(NodePartnerTest, CrossingsAgreeWithTheLineCylinderQuadratic)
{
    // Branch 1 stands on the header along +y: its cylinder is x^2 + z^2 = 4.
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45}});
    node_branchtable(joint.get());
    struct Line {
        CutPoint A, u;
    };
    const double s = 1.0 / std::sqrt(3.0);
    const Line lines[] = {{vec(0.5f, 0, -3), vec(0, 0.6f, 0.8f)},
                          {vec(-1, 2, 1), vec(float(s), float(s), float(s))},
                          {vec(0.2f, -1, -4), vec(0.28f, 0, 0.96f)}};
    for (const Line& l : lines) {
        NodeCall k = call(l.A, l.u);
        NodeCall::Partner p;
        p.q = 1;
        node_partner_test(k, p);
        ASSERT_TRUE(p.met);
        // (Ax + t ux)^2 + (Az + t uz)^2 = 4
        const double a = l.u.x * l.u.x + l.u.z * l.u.z;
        const double b = 2.0 * (l.A.x * l.u.x + l.A.z * l.u.z);
        const double c = l.A.x * l.A.x + l.A.z * l.A.z - 4.0;
        const double root = std::sqrt(b * b - 4 * a * c);
        EXPECT_NEAR(p.tn, (-b - root) / (2 * a), 1e-4);
        EXPECT_NEAR(p.tf, (-b + root) / (2 * a), 1e-4);
        EXPECT_TRUE(p.out);
        EXPECT_FLOAT_EQ(p.Rq, 2.0f);
    }
}

TEST_F(NodePartnerTest, ALineAlongTheSurfaceTouchesItThroughTheTangentRetry)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45}});
    node_branchtable(joint.get());
    // Tangent to x^2 + z^2 = 4 at (2, 0, 0).
    NodeCall k = call(vec(2, -0.75f, -1), vec(0, 0.6f, 0.8f));
    NodeCall::Partner p;
    p.q = 1;
    node_partner_test(k, p);
    ASSERT_TRUE(p.met);
    EXPECT_FLOAT_EQ(p.tn, p.tf);
    EXPECT_NEAR(p.tf, 1.25f, 0.05f);
}

TEST_F(NodePartnerTest, ALineWellBesideThePartnerIsAMiss)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45}});
    node_branchtable(joint.get());
    NodeCall k = call(vec(3, 0, 0), vec(0, 0.6f, 0.8f));
    NodeCall::Partner p;
    p.q = 1;
    node_partner_test(k, p);
    EXPECT_FALSE(p.met);
    EXPECT_FALSE(k.nearParallel[1]);
}

TEST_F(NodePartnerTest, ALineJustBesideThePartnerTouchesItWithinTheTolerance)
{
    makeNode(0, {{5, 0.5}, {4, 0.5, 90}, {2, 0.25, 45}});
    node_branchtable(joint.get());
    const float tol = 3.5f / 3000.0f;
    // Lines in the plane x = 2 + gap tol beside x^2 + z^2 = 4: through the
    // cylinder, touching it a tolerance further out, or missing it.
    struct Case {
        const char* name;
        float gap;
        bool met, touch;
    };
    const Case cases[] = {{"through", -0.5f, true, false},
                          {"touching just outside", 0.5f, true, true},
                          {"touching at the tolerance's edge", 0.9f, true, true},
                          {"beyond the tolerance", 1.5f, false, false},
                          {"beyond twice the tolerance", 2.5f, false, false}};
    for (const Case& c : cases)
        for (const float degrees : {30.0f, 53.0f, 80.0f}) {
            const float b = degrees * 3.1415927f / 180.0f;
            NodeCall k = call(vec(2.0f + c.gap * tol, -0.75f, -1.0f), vec(0.0f, std::cos(b), std::sin(b)));
            NodeCall::Partner p;
            p.q = 1;
            node_partner_test(k, p);
            ASSERT_EQ(p.met, c.met) << c.name << ' ' << degrees;
            if (!c.met)
                continue;
            EXPECT_EQ(p.tn == p.tf, c.touch) << c.name << ' ' << degrees;
            // Where the line passes the cylinder's axis: z = 0.
            EXPECT_NEAR(0.5f * (p.tn + p.tf), 1.0f / std::sin(b), 1e-3f) << c.name << ' ' << degrees;
        }
}

// The partner's end-cut test reads only x and y of the hit's flat point,
// and takes them without the rest of the mapping: they must be the mapped
// point's, bit for bit, on every kind of component.
TEST_F(NodePartnerTest, TheHitsFlatPlaceIsTheMappedPointsBitForBit)
{
    for (const int variant : {0, 1}) {
        makeNode(variant, {{5, 0.5}, {4, 0.5, 90, 1, 0.5, 30}, {2, 0.25, 45, -2, 0, 200}, {3, 0.3, 120, 0.5}});
        node_branchtable(joint.get());
        const NodeGeometry g = node_geometry(joint.get());
        for (int c = 0; c < g.components; ++c)
            for (int i = 0; i < 40; ++i) {
                // Points around and along each component, and on its axis.
                CutPoint p = vec(2.5f * std::sin(0.7f * i), i % 5 == 0 ? 0.0f : 2.5f * std::cos(0.7f * i), 0.3f * i - 6);
                p.radius = 2.0f;
                CutPoint full, xy;
                node_mappoint(joint.get(), &p, &full, c);
                node_mappoint_xy(joint.get(), g, &p, &xy, c);
                EXPECT_EQ(std::memcmp(&full.x, &xy.x, sizeof full.x), 0) << variant << ' ' << c << ' ' << i;
                EXPECT_EQ(std::memcmp(&full.y, &xy.y, sizeof full.y), 0) << variant << ' ' << c << ' ' << i;
            }
    }
}

}  // namespace
