// The miter's 3D scene: the cut piece and the mating piece turned into
// place about the cut plane.
#include "miter_fixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "shell/frame_commands.h"
#include "model3d/colour_setting.h"
#include "model3d/scene_model.h"
#include "../../model3d/mesh_checks.h"
#include "model3d/scene_part.h"

namespace {

constexpr double PI = 3.14159265358979;

void build(JointWindow* joint)
{
    ASSERT_EQ(joint->pathsFor(0, PS_DISP), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    joint->build3D(1, 0);
}

}  // namespace

TEST_F(MiterTest, MatingPieceMeetsTheCutPieceOnTheCutPlane)
{
    for (double degrees : {90.0, 120.0, 180.0, 45.0}) {
        SCOPED_TRACE(degrees);
        set("Theta", std::to_string(degrees).c_str());
        build(joint);
        const double theta = degrees * PI / 180;
        ASSERT_EQ(joint->scene.parts.size(), 2u);
        const ScenePart* cut = joint->scene.parts[0];
        const ScenePart* mate = joint->scene.parts[1];
        for (const ScenePart* part : {cut, mate}) {
            EXPECT_EQ(part->meshIndex, 0);
            EXPECT_STREQ(part->units, "in");
            EXPECT_EQ(part->flag, 1);
            // Exploding moves the parts along the cut plane's normal.
            EXPECT_NEAR(part->origin.x, 0.0, 1e-6);
            EXPECT_NEAR(part->origin.y, -6 * std::cos(theta / 2), 1e-5);
            EXPECT_NEAR(part->origin.z, 6 * std::sin(theta / 2), 1e-5);
        }
        EXPECT_TRUE(cut->ops.empty());
        ASSERT_EQ(mate->ops.size(), 2u);
        for (const CutPoint& op : mate->ops)
            EXPECT_EQ(scene_op_code(op), SCENE_OP_ROTATE);

        // The mating pipe's axis leaves the joint at the joint angle to the first.
        CutPoint axis;
        axis.z = 1.0f;
        mate->place(&axis);
        EXPECT_NEAR(axis.x, 0.0, 1e-5);
        EXPECT_NEAR(axis.y, std::sin(theta), 1e-5);
        EXPECT_NEAR(axis.z, std::cos(theta), 1e-5);

        // Every point of the cut line, placed as the mating piece, is again a
        // point of the cut plane and of the mating pipe's surface.
        const double cot = std::cos(theta / 2) / std::sin(theta / 2);
        for (const CutPoint* p : cutLine(0)->points) {
            CutPoint q = *p;
            mate->place(&q);
            EXPECT_NEAR(q.z, degrees == 180 ? 0.0 : q.y * cot, 1e-4);
            const double along = q.y * axis.y + q.z * axis.z;
            const double off = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z - along * along);
            EXPECT_NEAR(off, 3.0, 1e-4);
        }
    }
}

TEST_F(MiterTest, AnnotationWritesThePipeNameOnBothSidesNearTheCut)
{
    build(joint);
    for (const CutPoint& v : joint->scene.meshAt(0))  // the wall alone, no label
        EXPECT_NE(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF0A0A5Au);

    setSetting("Annotate", "1");
    build(joint);
    const auto& mesh = joint->scene.meshAt(0);
    ASSERT_FALSE(mesh.empty());
    int left = 0, right = 0;
    for (const CutPoint& v : mesh) {
        if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
            continue;  // the wall
        EXPECT_LE(v.z, 6 - 0.6 + 1e-3);  // both labels read back from the cut end
        EXPECT_NEAR(std::fabs(v.x), 3.0, 0.5);
        (v.x < 0 ? left : right)++;
    }
    EXPECT_GT(left, 0);
    EXPECT_EQ(left, right);
}

namespace {

unsigned colourOf(const CutPoint& v)
{
    return static_cast<unsigned>(scene_vertex_colour(v));
}

}  // namespace

// The wall of the miter's pipe (OD 6, ID 5) at three joint angles and three
// resolutions: closed, of the true volume, on its two radii, on the kept
// side of the cut plane, and the mating piece's cut face on the same plane.
TEST_F(MiterTest, WallIsAClosedSolidCutAlongTheMiterPlane)
{
    const double r = 3.0, ri = 2.5;
    for (const char* resolution : {"Fastest", "Medium", "Best Resolution"}) {
        setSetting("Resolution", resolution);
        for (double degrees : {60.0, 120.0, 300.0}) {
            SCOPED_TRACE(std::string(resolution) + " " + std::to_string(degrees));
            set("Theta", std::to_string(degrees).c_str());
            build(joint);
            const double theta = degrees * PI / 180;
            const double cot = std::cos(theta / 2) / std::sin(theta / 2);
            const auto& mesh = joint->scene.meshAt(0);
            ASSERT_FALSE(mesh.empty());
            for (const Message& m : joint->messages.messages)
                EXPECT_NE(m.text, "3d render failed");

            // Colours by histogram: walls, cut face, one square end.
            std::map<unsigned, int> h;
            for (size_t i = 0; i + 3 <= mesh.size(); i += 3)
                ++h[colourOf(mesh[i])];
            EXPECT_EQ(h.size(), 4u);
            for (unsigned c : {0xFFDCDCDCu, 0xFF6E6E6Eu, 0xFF2828C8u, 0xFF1E1E1Eu})
                EXPECT_GT(h[c], 0) << std::hex << c;

            EXPECT_EQ(unpaired_edges(mesh, 0, mesh.size(), float(1e-5 * r)), 0);

            // The square end: its plane and its polygon's angles.
            double endZ = 0;
            std::vector<double> angles;
            for (const CutPoint& v : mesh)
                if (colourOf(v) == 0xFF1E1E1Eu) {
                    endZ = v.z;
                    if (std::fabs(std::hypot(v.x, v.y) - r) < 1e-4)
                        angles.push_back(std::atan2(double(v.x), double(v.y)));
                }
            std::sort(angles.begin(), angles.end());
            angles.erase(std::unique(angles.begin(), angles.end(),
                                     [](double a, double b) { return std::fabs(a - b) < 1e-6; }),
                         angles.end());
            ASSERT_GT(angles.size(), 3u);
            double sum = std::sin(angles.front() + 2 * PI - angles.back());
            for (size_t i = 1; i < angles.size(); ++i)
                sum += std::sin(angles[i] - angles[i - 1]);
            const double area = 0.5 * (r * r - ri * ri) * sum;
            // The cut plane meets the axis at z = 0.
            EXPECT_NEAR(signed_volume(mesh), -area * std::fabs(endZ), 5e-3 * area * std::fabs(endZ));

            // Wall corners between the line's points lie on its flat chords: off
            // the plane by at most the chord's sagitta, (|cot| / r) step^2 / 8.
            const int segments = std::string(resolution) == "Fastest" ? 25 : std::string(resolution) == "Medium" ? 90 : 150;
            const double step = 2 * PI * r / segments;
            const double chord = 1e-5 * r + std::fabs(cot) / r * step * step / 8;
            const double keptSide = endZ;  // the cut plane z = y cot passes the axis at 0
            for (const CutPoint& v : mesh) {
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
                const double rr = std::hypot(v.x, v.y);
                EXPECT_TRUE(std::fabs(rr - r) < 1e-5 * r || std::fabs(rr - ri) < 1e-5 * r) << rr;
                const double beyond = (v.z - v.y * cot) * (keptSide > 0 ? 1 : -1);
                EXPECT_GT(beyond, -chord);
            }

            // Placed, both pieces' cut faces lie on the one plane, and the mating
            // piece's outer cut edge on the first piece's outside.
            ASSERT_EQ(joint->scene.parts.size(), 2u);
            const ScenePart* mate = joint->scene.parts[1];
            for (const CutPoint& v : mesh) {
                if (colourOf(v) != 0xFF2828C8u)
                    continue;
                EXPECT_NEAR(v.z, v.y * cot, chord);
                CutPoint q = v;
                mate->place(&q);
                EXPECT_NEAR(q.z, q.y * cot, chord + 1e-4 * r);
                if (std::fabs(std::hypot(v.x, v.y) - r) < 1e-4) {
                    EXPECT_NEAR(std::hypot(q.x, q.y), r, 2 * chord + 1e-4 * r);
                }
            }
        }
    }
}

TEST_F(MiterTest, AnnotateColoursTheAxisStripsOfTheWall)
{
    setSetting("Annotate", "1");
    build(joint);
    const auto& mesh = joint->scene.meshAt(0);
    const unsigned axis = static_cast<unsigned>(model3d_parsecolor(settings_text("LineColorAxis")));
    int triangles = 0;
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3) {
        if (colourOf(mesh[i]) != axis)
            continue;
        ++triangles;
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(std::fabs(std::atan2(mesh[i + k].x, mesh[i + k].y)), (6.0 / 180) / 3.0 * 1.0001);
    }
    EXPECT_EQ(triangles, 2 * 2 * 2);  // two strips, outside and inside, two triangles each
}

// With "Annotate" on the pipe carries its origin ball and rod, its paper
// template on the outside (solid external, dashed internal line) and the
// labels of its reference line; off, none of them.
TEST_F(MiterTest, AnnotationPutsTheBallAndThePaperTemplateOnThePipe)
{
    const unsigned guide = static_cast<unsigned>(model3d_parsecolor(settings_text("LineColorGuidelines")));
    const unsigned ext = static_cast<unsigned>(model3d_parsecolor(settings_text("LineColorExternal")));
    const unsigned in = static_cast<unsigned>(model3d_parsecolor(settings_text("LineColorInternal")));
    for (const char* annotate : {"0", "1"}) {
        SCOPED_TRACE(annotate);
        setSetting("Annotate", annotate);
        build(joint);
        std::map<unsigned, std::vector<CutPoint>> byColour;
        for (const CutPoint& v : joint->scene.meshAt(0))
            byColour[colourOf(v)].push_back(v);
        if (annotate[0] == '0') {
            EXPECT_EQ(byColour.count(guide) + byColour.count(ext) + byColour.count(in), 0u);
            continue;
        }
        // The ball: its first 60 guideline vertices, 1.0854 x (6 / 30) from the origin.
        ASSERT_GE(byColour[guide].size(), 60u + 48u);
        for (size_t i = 0; i < 60; ++i) {
            const CutPoint& p = byColour[guide][i];
            EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0854 * 0.2, 1e-4);
        }
        // The paper template lies on the outside (template thickness 0).
        ASSERT_FALSE(byColour[ext].empty());
        ASSERT_FALSE(byColour[in].empty());
        for (unsigned c : {ext, in}) {
            double mean = 0;
            for (const CutPoint& p : byColour[c])
                mean += std::hypot(p.x, p.y) / double(byColour[c].size());
            EXPECT_NEAR(mean, 3.0, 1e-2);
        }
        // Labels beyond the ball, rod and nothing else in the guideline colour.
        EXPECT_GT(byColour[guide].size(), size_t(3 * 36));
    }
}

// The frame's Annotate 3D command turns the setting over and drops the
// model, so the next build has the annotation and the one after it not.
TEST_F(MiterTest, Annotate3DCommandRebuildsWithAndWithoutTheAnnotation)
{
    const unsigned guide = static_cast<unsigned>(model3d_parsecolor(settings_text("LineColorGuidelines")));
    setSetting("Annotate", "0");
    build(joint);
    const auto count = [&]() {
        int n = 0;
        for (const CutPoint& v : joint->scene.meshAt(0))
            n += colourOf(v) == guide ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(), 0);
    for (const bool on : {true, false}) {
        command_annotate3d();
        EXPECT_EQ(settings_int("Annotate"), on ? 1 : 0);
        joint->build3D(0, 0);
        EXPECT_EQ(count() > 0, on);
    }
}
