// The cone branch module's placement of the branch and the mappings between
// joint space and both templates.
#include "cone_fixture.h"

#include <cmath>
#include <random>

#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"

namespace {

float distance(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

// At Theta 90 the branch axis points along +y: its angle-0 point at axial
// s, radius r, is placed at (0, s, -r); the offsets move it along x and y.
TEST_F(ConeTest, BranchIsTurnedByThetaThenMoved)
{
    JointWindow* j = cone(0);
    set(j, "BranchOD", "3");
    set(j, "BranchOD2", "3");  // a pipe: the given radius is the point's
    set(j, "Theta", "90");
    struct Case {
        const char* offset;
        const char* vertical;
        float x, dy;
    };
    for (const Case& c : {Case{"0", "0", 0.0f, 0.0f}, Case{"2", "1", 2.0f, 1.0f}}) {
        set(j, "Offset", c.offset);
        set(j, "VerticalOffset", c.vertical);
        CutPoint p;
        ASSERT_EQ(conebranch_do3dpoint(j, &p, 1, 1.5f, 2.5f, 0.0f), 0);
        EXPECT_NEAR(p.x, c.x, 1e-5f);
        EXPECT_NEAR(p.y, 2.5f + c.dy, 1e-5f);
        EXPECT_NEAR(p.z, -1.5f, 1e-5f);
        // With flag bit 0 the template point stays in the branch's frame.
        CutPoint flat, own;
        conebranch_mappoint(j, &p, &flat, 1);
        conebranch_mapto3d(j, &own, &flat, 1, 1.5f, 1.5f, 1);
        EXPECT_NEAR(own.x, 0.0f, 1e-5f);
        EXPECT_NEAR(own.y, 1.5f, 1e-5f);
        EXPECT_NEAR(own.z, 2.5f, 1e-5f);
    }
}

// The header is joint space itself: its points pass unchanged apart from
// the shape's own mapping, the template point's param is copied, and every
// mapped template point has tag 0.
TEST_F(ConeTest, HeaderMapsThroughItsShapeOnly)
{
    JointWindow* j = cone(0);
    set(j, "Offset", "1.5");
    set(j, "VerticalOffset", "-0.5");
    ShapeParams* H = j->shape(0);
    ASSERT_NE(H, nullptr);
    CutPoint p, viaShape;
    conebranch_do3dpoint(j, &p, 0, H->radius1, 1.0f, 0.7f);
    H->makePoint(&viaShape, H->radius1, 1.0f, 0.7f);
    EXPECT_EQ(p.x, viaShape.x);
    EXPECT_EQ(p.y, viaShape.y);
    EXPECT_EQ(p.z, viaShape.z);
    p.tag = 77;
    p.param = 0.25f;
    CutPoint flat, direct, back;
    conebranch_mappoint(j, &p, &flat, 0);
    EXPECT_EQ(flat.tag, 0);
    CutPoint q = p;
    q.tag = 0;
    H->toFlat(&q, &direct);
    EXPECT_EQ(flat.x, direct.x);
    EXPECT_EQ(flat.y, direct.y);
    flat.param = 0.5f;
    conebranch_mapto3d(j, &back, &flat, 0, H->radius1, H->radius1, 0);
    EXPECT_EQ(back.param, 0.5f);
    EXPECT_NEAR(distance(back, p), 0.0f, 1e-4f);
}

// For random angles and offsets on a cone branch: a surface point mapped
// onto the template lands at its own angle, and mapped back it returns to
// where it was; the placement keeps every distance.
TEST_F(ConeTest, PlacementRoundTripsAndIsRigid)
{
    JointWindow* j = cone(0);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-3.0f, 3.0f), theta(5.0f, 175.0f), off(-1.5f, 1.5f),
        axial(0.0f, 6.0f);
    for (int k = 0; k < 40; ++k) {
        set(j, "Theta", theta(rng));
        set(j, "Offset", off(rng));
        set(j, "VerticalOffset", off(rng));
        ShapeParams* B = j->shape(1);
        CutPoint pts[2];
        float a[2], z[2];
        for (int i = 0; i < 2; ++i) {
            a[i] = angle(rng);
            z[i] = axial(rng);
            conebranch_do3dpoint(j, &pts[i], 1, B->radius1, z[i], a[i]);
            CutPoint flat, back;
            conebranch_mappoint(j, &pts[i], &flat, 1);
            EXPECT_NEAR(B->flatAngle(&flat, 1), a[i], 1e-4f) << k;
            conebranch_mapto3d(j, &back, &flat, 1, B->radius1, B->radius1, 0);
            EXPECT_NEAR(distance(back, pts[i]), 0.0f, 2e-4f) << k;
        }
        CutPoint own0, own1;
        B->makePoint(&own0, B->radius1, z[0], a[0]);
        B->makePoint(&own1, B->radius1, z[1], a[1]);
        EXPECT_NEAR(distance(pts[0], pts[1]), distance(own0, own1), 1e-4f) << k;
    }
}
