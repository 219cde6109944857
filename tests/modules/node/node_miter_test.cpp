// The mitered header: the miter cut of both pieces on the miter plane, hits
// on a header piece judged against that plane, the bevelled face that
// square branch ends meet, and a branch that continues a header piece.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "modules/node/node_point_call.h"
#include "node_geometry_fixture.h"

namespace {

// Checks cut points on a header made of two pieces, components 0 and 1, with the branch as
// component 2. The sweeping tests build the joint, run round an end by angle and compare the
// points with pieceFrame or axisDistance, which work from the parameters. The miter plane is the
// same relation in both pieces' own frames, z = y cot(miter / 2). A changed keyword needs refresh
// before the sweep; the acceptance test fills a NodeCall by hand instead.
class NodeMiterTest : public NodeGeometryTest {};

const double PI = std::numbers::pi;

TEST_F(NodeMiterTest, MiterPointsCarryTheGridParamAndThePieceTag)
{
    makeNode(1, {{5, 0.5}, {4, 0.5, 45}});
    for (int c : {0, 1}) {
        const CutPoint p = point(c, 0, 2.5f, 2.5f, 0.12345678f);
        EXPECT_FLOAT_EQ(p.param, 0.1234f);
        EXPECT_FLOAT_EQ(p.radius, 2.5f);
        EXPECT_FLOAT_EQ(p.angle, 0.12345678f);
        // The tag is the other piece's number plus one: piece 0 is cut against piece 1 and carries
        // 2, piece 1 carries 1.
        EXPECT_EQ(p.tag, c == 0 ? 2 : 1);
    }
    EXPECT_FLOAT_EQ(point(0, 0, 2.5f, 2.5f, -0.12345678f).param, -0.1234f) << "truncated toward zero";
}

TEST_F(NodeMiterTest, MiterPointsLieOnTheMiterPlaneInBothPiecesFrames)
{
    for (double miter : {130.0, 180.0, 215.0}) {
        makeNode(1, {{5, 0.5, 20}, {4, 0.5, 45}}, miter);
        // miter * PI / 360 is half the miter in radians. The cotangent is about 0.466 at 130
        // degrees, 0 at 180 and -0.315 at 215, so the three miters cover a bend either way and the
        // straight header.
        const double cot = 1.0 / std::tan(miter * PI / 360.0);
        for (int c : {0, 1}) {
            for (float a = -3.1f; a < 3.14f; a += 0.25f) {
                const CutPoint p = point(c, 0, 2.5f, 2.5f, a);
                for (int piece : {0, 1}) {
                    const auto own = pieceFrame(piece, p);
                    EXPECT_NEAR(own[2], own[1] * cot, 1e-4 * 2.5) << miter << " " << c << " " << piece << " " << a;
                    EXPECT_NEAR(std::hypot(own[0], own[1]), 2.5, 1e-4 * 2.5);
                }
            }
        }
    }
}

TEST_F(NodeMiterTest, BothPiecesSweepTheSameRingOneMirrored)
{
    makeNode(1, {{5, 0.5}, {4, 0.5, 45}}, 180.0);
    for (float a = -3.0f; a < 3.1f; a += 0.5f) {
        const CutPoint first = point(0, 0, 2.5f, 2.5f, a);
        const CutPoint second = point(1, 0, 2.5f, 2.5f, a);
        EXPECT_FLOAT_EQ(first.z, 0.0f);
        EXPECT_FLOAT_EQ(second.x, -first.x);
        EXPECT_FLOAT_EQ(second.y, first.y);
        EXPECT_FLOAT_EQ(second.z, first.z);
        // Piece 2 at a is piece 1 at -a.
        const CutPoint mirror = point(0, 0, 2.5f, 2.5f, -a);
        EXPECT_NEAR(second.x, mirror.x, 1e-6f);
        EXPECT_NEAR(second.y, mirror.y, 1e-6f);
    }
}

TEST_F(NodeMiterTest, AHitJustBelowTheMiterPlaneIsAcceptedAndOneFurtherBelowIsRecorded)
{
    makeNode(1, {{5, 0.5}, {4, 0.5, 90}});
    node_branchtable(joint.get());
    const float cot = 1.0f / std::tan(65.0f * 3.1415927f / 180.0f);
    struct Case {
        float below;  // in tolerances
        bool accepted;
    };
    for (const Case& k : {Case{0.05f, true}, Case{0.2f, false}}) {
        NodeCall call;
        call.joint = joint.get();
        call.g = node_geometry(joint.get());
        call.mode = NodeMode::EndCut;
        call.c = call.G = 2;
        call.S = 4.5f;
        // The tolerance is 4.5 / 3000 = 0.0015. With y = 1.5 the plane stands at z = 1.5 * 0.466 =
        // 0.70; 0.05 tolerances below it is 0.000075 and passes, 0.2 is 0.0003 and does not.
        call.tol = call.S / 3000.0f;
        // The lists are indexed by partner, so they get an entry for each of the three components
        // before node_miter_accept is called.
        for (auto* v : {&call.miterHit, &call.miterClip})
            v->assign(3, 0);
        call.miterFar.assign(3, 0.0f);
        call.stash.assign(3, CutPoint{});
        call.bestT = -1e8f;
        NodeCall::Partner p;
        p.q = 0;
        p.Rq = 2.5f;
        const float y = 1.5f;
        // With x = 2 and y = 1.5 the point is 2.5 from the axis, so the hit at tf = 0 lies on the
        // piece's outside.
        p.A.x = 2.0f;
        p.A.y = y;
        p.A.z = y * cot - k.below * call.tol;
        p.B = p.A;
        p.B.x -= 1.0f;
        p.tf = 0.0f;
        call.A = p.A;
        call.B = p.B;
        node_miter_accept(call, p);
        // The hit is either taken as the best, naming partner 0, or noted in miterHit, and the two
        // outcomes exclude each other.
        EXPECT_EQ(call.best, k.accepted ? 0 : -1) << k.below;
        EXPECT_EQ(call.miterHit[0] != 0, !k.accepted) << k.below;
    }
}

// The end-cut points of branch 1 that carry the bevelled-face tag.
int facePoints(NodeGeometryTest& t, JointWindow* joint)
{
    int n = 0;
    for (float a = -3.1f; a < 3.14f; a += 0.02f) {
        CutPoint out;
        node_dopoint(joint, &out, 2.5f, 1.0f, a, 2, 0, 0);
        n += (out.tag & NODE_TAG_MITER) != 0;
    }
    (void)t;
    return n;
}

TEST_F(NodeMiterTest, TheBevelledFaceIsSearchedOnlyForSquareEndsOnABentHeader)
{
    struct Case {
        const char* bevel;
        double miter;
        bool searched;
    };
    // The branch meets the outer side of the bend across the miter.
    for (const Case& k : {Case{"perpcut", 130.0, true}, Case{"bevelcut", 130.0, false},
                          Case{"perpcut", 180.3, false}}) {
        // A miter of 180.3 degrees still counts as straight, so even a square end gets no point on
        // a bevelled face there.
        makeNode(1, {{5, 0.5}, {2, 0.25, 90, 0, 0, 180}}, k.miter);
        set("SecondaryBevel", k.bevel);
        refresh();
        EXPECT_EQ(facePoints(*this, joint.get()) > 0, k.searched) << k.bevel << " " << k.miter;
    }
}

TEST_F(NodeMiterTest, BranchEndsAcrossTheMiterLieOnTheHeaderPieceThatGaveThem)
{
    for (double miter : {130.0, 230.0})
        for (double rotation : {0.0, 180.0})
            for (const char* bevel : {"bevelcut", "perpcut"}) {
                makeNode(1, {{5, 0.5}, {2, 0.25, 90, 0.3, 0.2, rotation}}, miter);
                set("SecondaryBevel", bevel);
                refresh();
                int onPieces = 0;
                for (float a = -3.1f; a < 3.14f; a += 0.05f) {
                    const CutPoint p = point(2, 0, 2.5f, 1.0f, a);
                    ASSERT_NE(p.param, CUTPOINT_NONE);
                    if (p.tag & NODE_TAG_FALLBACK)
                        continue;
                    // The low byte names the piece the point lies on, plus one, so the distance
                    // below is measured from that piece's own axis.
                    const int q = (p.tag & 0xFF) - 1;
                    ASSERT_TRUE(q == 0 || q == 1) << miter << " " << rotation << " " << a;
                    EXPECT_NEAR(axisDistance(2, p), 1.0, 1e-4) << miter << " " << rotation << " " << a;
                    if (p.tag & NODE_TAG_MITER)
                        continue;  // on the bevelled face of the miter
                    EXPECT_NEAR(axisDistance(q, p), 2.5, 2e-3) << miter << " " << rotation << " " << bevel << " " << a;
                    ++onPieces;
                }
                // About 125 angles are swept, so roughly half must land on the pieces; without
                // this count the skips above could leave nothing tested.
                EXPECT_GT(onPieces, 60) << miter << " " << rotation << " " << bevel;
            }
}

TEST_F(NodeMiterTest, AnAlignedBranchContinuingThePieceEndsOnTheMiterPlane)
{
    makeNode(1, {{5, 0.5}, {5, 0.5, 180}}, 130.0);
    set("ThroughSurface", "aligned");
    refresh();
    const double cot = 1.0 / std::tan(65.0 * PI / 180.0);
    int onMiter = 0;
    for (float a = -3.1f; a < 3.14f; a += 0.1f) {
        const CutPoint p = point(2, 0, 2.5f, 2.5f, a);
        ASSERT_NE(p.param, CUTPOINT_NONE) << a;
        if (std::cos(a) < 0.0f)
            continue;
        // t = t0 - r1 cos(phi) cot(mu / 2), t0 = 0, phi = pi - a.
        const auto own = pieceFrame(0, p);
        EXPECT_NEAR(own[2], own[1] * cot, 1e-4) << a;
        // The check before puts the point on the plane, this one at the right place on it: phi =
        // pi - a gives y = -2.5 cos(a), so a = 0 ends at y = -2.5, z = -1.166.
        EXPECT_NEAR(own[2], -2.5 * std::cos(a) * cot, 1e-4) << a;
        EXPECT_NEAR(std::hypot(own[0], own[1]), 2.5, 1e-4);
        ++onMiter;
    }
    // The angles from -1.5 to 1.5 give 31 points when none is lost.
    EXPECT_GT(onMiter, 20);
}

}  // namespace
