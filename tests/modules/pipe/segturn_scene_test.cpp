// The segmented turn's print and render declarations and its 3D scene: the
// walls handed to the builder, the parts and their placements round the turn
// (consecutive segments meet on their cut), and with "Annotate" the labels
// and the turn's centre line.
#include "segturn_fixture.h"
#include "end_view_facts.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "app/host/module_messages.h"
#include "app/settings/settings.h"
#include "geometry/path_kinds.h"
#include "geometry/template_view.h"
#include "model3d/primitives.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"

namespace {

constexpr double PI = 3.14159265358979;

void build(JointWindow* joint)
{
    ASSERT_EQ(joint->pathsFor(SEGTURN_SEGMENT, PS_DISP), 0);
    joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    joint->build3D(1, 0);
}

CutPoint at(double x, double y, double z)
{
    CutPoint p;
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.z = static_cast<float>(z);
    return p;
}

CutPoint placed(const ScenePart* part, CutPoint p)
{
    part->place(&p);
    return p;
}

double distance(const CutPoint& a, const CutPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Distance of q from the placed axis of a part (its own z axis).
double fromPlacedAxis(const ScenePart* part, const CutPoint& q)
{
    const CutPoint a = placed(part, at(0, 0, 0)), b = placed(part, at(0, 0, 1));
    const double d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    const double w[3] = {q.x - a.x, q.y - a.y, q.z - a.z};
    const double along = w[0] * d[0] + w[1] * d[1] + w[2] * d[2];
    return std::sqrt(std::max(0.0, w[0] * w[0] + w[1] * w[1] + w[2] * w[2] - along * along));
}

// The wall builder's calls as a test sees them; each writes back its ends
// moved by a step of its own, so that the chaining shows.
struct WallCall {
    int component;
    float start, end;
    int startOption, endOption;
};
std::vector<WallCall> wallCalls;

int recordWall(JointWindow*, WPARAM, int component, float* start, float* end, int startOption, int endOption)
{
    wallCalls.push_back({component, *start, *end, startOption, endOption});
    if (!startOption)
        *start -= 0.25f * static_cast<float>(component + 1);
    if (!endOption)
        *end += 0.5f * static_cast<float>(component + 1);
    return 0;
}

}  // namespace

TEST_F(SegturnTest, PrintDeclarationGivesBothCutsTheirTags)
{
    for (JointWindow* joint : {turn, helix}) {
        SCOPED_TRACE(joint->moduleClass());
        ASSERT_EQ(pull(joint, PS_PRINT), 0);
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
        EXPECT_EQ(facts(joint->paths.viewGroup(0)), (std::vector<ViewFacts>{{0, 0, 0, 0, 0, 1, 0, PM_ENDCUT},
                                                                           {0, 0, 1, 1, 1, 0, 0, PM_ENDCUT},
                                                                           {0, 1, 0, 0, 0, 1, 256, PM_ENDCUT},
                                                                           {0, 1, 1, 1, 1, 0, 256, PM_ENDCUT}}));
        EXPECT_TRUE(joint->paths.viewGroup(1).empty());
        EXPECT_TRUE(joint->isvalid(PS_PRINT, CV_PRINTPATHS, 0));

        // A wall of 0 prints a single line per cut.
        set(joint, "MainThick", "0");
        ASSERT_EQ(pull(joint, PS_PRINT), 0);
        joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
        EXPECT_EQ(facts(joint->paths.viewGroup(0)),
                  (std::vector<ViewFacts>{{0, 0, 0, 2, 0, 1, 0, PM_ENDCUT}, {0, 1, 0, 2, 0, 1, 256, PM_ENDCUT}}));

        // Perpendicular and hand-bevelled cuts print one outline per cut.
        set(joint, "MainThick", "0.5");
        for (const char* bevel : {"perpcut", "handbevel"}) {
            set(joint, "PrimaryBevel", bevel);
            ASSERT_EQ(pull(joint, PS_PRINT), 0);
            joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, ALL_COMPONENTS, PS_PRINT);
            EXPECT_EQ(facts(joint->paths.viewGroup(0)),
                      (std::vector<ViewFacts>{{0, 0, 2, 2, 0, 1, 0, PM_ENDCUT}, {0, 1, 2, 2, 0, 1, 256, PM_ENDCUT}}))
                << bevel;
        }
    }
}

TEST_F(SegturnTest, RenderDeclarationTrimsTheSegmentAndBothHalves)
{
    for (JointWindow* joint : {turn, helix}) {
        SCOPED_TRACE(joint->moduleClass());
        ASSERT_EQ(pull(joint), 0);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        for (int row : {0, 1}) {
            const int kind = row, role = row, pen = row, flags = row == 0 ? 1 : 0;
            EXPECT_EQ(facts(joint->paths.rowViews(row, 0)),
                      (std::vector<ViewFacts>{{0, 0, kind, role, pen, flags, 0, PM_ENDCUT},
                                              {0, 1, kind, role, pen, flags, 256, PM_ENDCUT}}));
            EXPECT_EQ(facts(joint->paths.rowViews(row, 1)),
                      (std::vector<ViewFacts>{{0, 0, kind, role, pen, flags, 1, PM_ENDCUT}}));
            EXPECT_EQ(facts(joint->paths.rowViews(row, 2)),
                      (std::vector<ViewFacts>{{0, 1, kind, role, pen, flags, 258, PM_ENDCUT}}));
        }
        for (int column : {0, 1, 2})
            EXPECT_TRUE(joint->isvalid(PS_DISP, CV_RENDERPATHS, column)) << column;

        // The kinds of every view come from the first cut's entry.
        set(joint, "PrimaryBevel", "handbevel");
        ASSERT_EQ(pull(joint), 0);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        for (int row : {0, 1})
            for (int column : {0, 1, 2})
                for (const TemplateView* v : joint->paths.rowViews(row, column))
                    EXPECT_EQ(v->lineKind, 2) << row << " " << column;
    }
}

TEST_F(SegturnTest, WallsAreHandedToTheBuilderEachFromTheLastOnesEnds)
{
    for (JointWindow* joint : {turn, helix}) {
        SCOPED_TRACE(joint->moduleClass());
        for (const char* annotate : {"0", "1"}) {
            setSetting("Annotate", annotate);
            wallCalls.clear();
            const float d = segturn_build_walls(joint, 0, recordWall);
            const float half = segturn_seglength(joint) / 2.0f;
            ASSERT_EQ(wallCalls.size(), 3u);
            // The segment from 0 to the diameter, free at both ends (written back -0.25, 6.5).
            EXPECT_EQ(wallCalls[0].component, 0);
            EXPECT_FLOAT_EQ(wallCalls[0].start, 0.0f);
            EXPECT_FLOAT_EQ(wallCalls[0].end, 6.0f);
            EXPECT_EQ(wallCalls[0].startOption, 0);
            EXPECT_EQ(wallCalls[0].endOption, 0);
            // The first half from the segment's start to the middle, its end fixed.
            EXPECT_EQ(wallCalls[1].component, 1);
            EXPECT_FLOAT_EQ(wallCalls[1].start, -0.25f);
            EXPECT_FLOAT_EQ(wallCalls[1].end, half);
            EXPECT_EQ(wallCalls[1].startOption, 0);
            EXPECT_EQ(wallCalls[1].endOption, 1);
            // The last half from the middle, fixed, to the first half's start.
            EXPECT_EQ(wallCalls[2].component, 2);
            EXPECT_FLOAT_EQ(wallCalls[2].start, half);
            EXPECT_FLOAT_EQ(wallCalls[2].end, -0.75f);
            EXPECT_EQ(wallCalls[2].startOption, 1);
            EXPECT_EQ(wallCalls[2].endOption, 0);
            // The parts move apart by the segment's built length, or from its
            // start to the diameter when annotated.
            EXPECT_FLOAT_EQ(d, std::string(annotate) == "1" ? 6.25f : 6.75f);
        }
    }
}

TEST_F(SegturnTest, PartsArePlacedJointByJointRoundTheTurn)
{
    struct SceneCase {
        bool isHelix;
        const char* angle;
        const char* joints;
        const char* rise;
    };
    for (const SceneCase& c : {SceneCase{false, "90", "6", ""}, SceneCase{false, "300", "3", ""},
                               SceneCase{true, "360", "6", "10"}, SceneCase{true, "500", "7", "-12"}}) {
        JointWindow* joint = c.isHelix ? helix : turn;
        SCOPED_TRACE(std::string(joint->moduleClass()) + " " + c.angle + " in " + c.joints);
        set(joint, "CurveAngle", c.angle);
        set(joint, "NumSegments", c.joints);
        if (c.isHelix)
            set(joint, "Rise", c.rise);
        build(joint);
        const int N = std::stoi(c.joints);
        const double theta = std::stod(c.angle) * PI / 180, alpha = theta / N, R = 8;
        const double L = segturn_seglength(joint);
        const std::vector<ScenePart*>& parts = joint->scene.parts;
        ASSERT_EQ(parts.size(), static_cast<size_t>(N + 1));
        EXPECT_EQ(parts.front()->meshIndex, 1);
        EXPECT_EQ(parts.back()->meshIndex, 2);
        for (int k = 1; k < N; ++k)
            EXPECT_EQ(parts[static_cast<size_t>(k)]->meshIndex, 0) << k;
        // The parts move apart by the segment's built length. Its wall, cut at
        // both ends, runs along its own z from its lowest to its highest cut
        // point; the built ends lie a pipe radius beyond them, the high end
        // at least at the diameter the module asks for.
        const double ro = 3;
        double zmin = 1e9, zmax = -1e9;
        for (const CutPoint& v : joint->scene.meshAt(SEGTURN_SEGMENT)) {
            zmin = std::min(zmin, static_cast<double>(v.z));
            zmax = std::max(zmax, static_cast<double>(v.z));
        }
        if (!c.isHelix) {
            // The turn's cuts cross the axis at 0 and L and lean by alpha / 2.
            EXPECT_NEAR(zmin, -ro * std::tan(alpha / 2), 1e-3);
            EXPECT_NEAR(zmax, L + ro * std::tan(alpha / 2), 1e-3);
        }
        const double d = std::max(zmax + ro, 2 * ro) - std::min(zmin - ro, -ro);
        for (const ScenePart* part : parts) {
            EXPECT_STREQ(part->units, "in");
            EXPECT_EQ(part->flag, 1);
            EXPECT_NEAR(part->origin.x, c.isHelix ? d : 0.0, 1e-3);
            EXPECT_NEAR(part->origin.y, c.isHelix ? 0.0 : -d, 1e-3);
            EXPECT_FLOAT_EQ(part->origin.z, 0.0f);
        }
        // The op lists as each variant places its parts.
        const size_t segmentOps = c.isHelix ? 4 : 3;
        EXPECT_EQ(parts.front()->ops.size(), c.isHelix ? 3u : 1u);
        for (size_t k = 1; k < parts.size(); ++k)
            EXPECT_EQ(parts[k]->ops.size(), segmentOps) << k;
        const std::vector<int> turnCodes = {SCENE_OP_TRANSLATE, SCENE_OP_ROTATE, SCENE_OP_TRANSLATE};
        const std::vector<int> helixCodes = {SCENE_OP_ROTATE, SCENE_OP_ROTATE, SCENE_OP_TRANSLATE, SCENE_OP_ROTATE};
        std::vector<int> codes;
        for (const CutPoint& op : parts[1]->ops)
            codes.push_back(scene_op_code(op));
        EXPECT_EQ(codes, c.isHelix ? helixCodes : turnCodes);

        // Consecutive pieces meet: each one's second end lies at the corner
        // where the one before it starts, and its second cut lies on the
        // surface of the one before it as well as on its own.
        const CutPath* secondCut = cutLine(joint, 1, 0);
        const CutPath* firstCut = cutLine(joint, 0, 0);
        ASSERT_GE(secondCut->count(), 25);
        for (int k = 1; k <= N; ++k) {
            SCOPED_TRACE(k);
            const ScenePart* part = parts[static_cast<size_t>(k)];
            const ScenePart* before = parts[static_cast<size_t>(k - 1)];
            EXPECT_LT(distance(placed(part, at(0, 0, L)), placed(before, at(0, 0, 0))), 1e-3);
            for (const CutPoint* p : secondCut->points) {
                const CutPoint q = placed(part, *p);
                EXPECT_NEAR(fromPlacedAxis(before, q), 3.0, 2e-3);
                EXPECT_NEAR(fromPlacedAxis(part, q), 3.0, 2e-3);
            }
            for (const CutPoint* p : firstCut->points)
                EXPECT_NEAR(fromPlacedAxis(part, placed(before, *p)), 3.0, 2e-3);
        }

        // The whole turn: the last piece leaves at the turn angle from the
        // first; the helix's corners lie at R / cos(alpha / 2) from its axis
        // and rise by the rise per joint.
        const ScenePart* first = parts.front();
        const ScenePart* last = parts.back();
        const CutPoint a0 = placed(first, at(0, 0, 0)), a1 = placed(first, at(0, 0, 1));
        const CutPoint b0 = placed(last, at(0, 0, 0)), b1 = placed(last, at(0, 0, 1));
        const double u[3] = {a1.x - a0.x, a1.y - a0.y, a1.z - a0.z}, v[3] = {b1.x - b0.x, b1.y - b0.y, b1.z - b0.z};
        if (!c.isHelix) {
            // In the plane x = 0, turned about x by the whole angle.
            EXPECT_NEAR(u[0], 0.0, 1e-5);
            EXPECT_NEAR(v[0], 0.0, 1e-5);
            EXPECT_NEAR(std::atan2(u[1] * v[2] - u[2] * v[1], u[1] * v[1] + u[2] * v[2]),
                        std::remainder(theta, 2 * PI), 1e-4);
            for (int k = 0; k < N; ++k) {
                const CutPoint corner = placed(parts[static_cast<size_t>(k)], at(0, 0, 0));
                EXPECT_NEAR(std::hypot(corner.y - R, corner.z), R / std::cos(alpha / 2), 1e-3) << k;
            }
        } else {
            const double h = std::stod(c.rise) / N;
            for (int k = 0; k <= N; ++k) {
                const CutPoint corner = placed(parts[static_cast<size_t>(k)], at(0, 0, 0));
                EXPECT_NEAR(std::hypot(corner.x, corner.z), R / std::cos(alpha / 2), 1e-3) << k;
                EXPECT_NEAR(corner.y, (k + 0.5) * h, 1e-3) << k;
            }
        }
        set(joint, "CurveAngle", joint->param("CurveAngle")->original);
        set(joint, "NumSegments", "6");
    }
}

TEST_F(SegturnTest, AnnotationLabelsTheSegmentAndDrawsTheTurnsCentreLine)
{
    setSetting("Annotate", "1");
    for (JointWindow* joint : {turn, helix}) {
        SCOPED_TRACE(joint->moduleClass());
        build(joint);
        const bool isHelix = joint == helix;
        const std::vector<ScenePart*>& parts = joint->scene.parts;
        ASSERT_EQ(parts.size(), 8u);  // the centre line's part first, then 1 + 5 + 1 pieces
        EXPECT_EQ(parts.front()->meshIndex, SEGTURN_CENTRE_MESH);
        EXPECT_TRUE(parts.front()->ops.empty());
        EXPECT_FLOAT_EQ(parts.front()->origin.x, 0.0f);
        EXPECT_FLOAT_EQ(parts.front()->origin.y, 0.0f);
        EXPECT_EQ(parts.front()->flag, 1);

        // The name reads along the segment on its +x side, and on the turn
        // also on its -x side.
        const auto& labels = joint->scene.meshAt(0);
        ASSERT_FALSE(labels.empty());
        int left = 0, right = 0;
        const double c = segturn_shape(segturn_params(joint)).c;
        for (const CutPoint& v : labels) {
            if (static_cast<unsigned>(scene_vertex_colour(v)) != 0xFF0A0A5Au)
                continue;  // the wall and its own annotation
            EXPECT_NEAR(std::fabs(v.x), 3.0, 0.5);
            EXPECT_NEAR(v.z, c / 2, c);
            (v.x < 0 ? left : right)++;
        }
        EXPECT_GT(right, 0);
        EXPECT_EQ(left, isHelix ? 0 : right);

        const auto& centre = joint->scene.meshAt(SEGTURN_CENTRE_MESH);
        if (isHelix) {
            EXPECT_TRUE(centre.empty());
            continue;
        }
        // Thin tubes on the arc of radius R about the x axis through (0, R, 0),
        // from the origin through the turn angle; the end tubes are closed.
        ASSERT_FALSE(centre.empty());
        const double width = 6.0 / 70;
        double most = 0;
        for (const CutPoint& v : centre) {
            EXPECT_EQ(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF780000u);
            EXPECT_LE(std::fabs(v.x), width);
            EXPECT_NEAR(std::hypot(v.y - 8.0, v.z), 8.0, width);
            most = std::max(most, std::atan2(-v.z, 8.0 - v.y));
        }
        EXPECT_NEAR(most, PI / 2, 0.05);
        SceneModel scratch;
        model3d_addtube(&scratch, 0, at(0, 0, 0), at(0, 0, 1), 1.0f, 0, 4);
        model3d_addtube(&scratch, 1, at(0, 0, 0), at(0, 0, 1), 1.0f, 0, TUBE_OPEN + 4);
        const size_t closed = scratch.meshAt(0).size(), open = scratch.meshAt(1).size();
        ASSERT_GT(closed, open);
        const int count = std::max(static_cast<int>(PI / 2 * settings_resolution() / (2 * PI)), 12);
        EXPECT_EQ(centre.size(), 2 * closed + static_cast<size_t>(count - 2) * open);
    }

    // Annotated, the pieces move apart by the diameter less the segment's
    // built start (a pipe radius below its lowest cut point), even where the
    // segment is built beyond the diameter: in 3 joints its far cut reaches
    // L + ro tan(alpha / 2) = 5.09, so its built end lies at 8.09.
    set(turn, "NumSegments", "3");
    build(turn);
    const double alpha = PI / 2 / 3;
    const double start = -3.0 * std::tan(alpha / 2) - 3.0;
    ASSERT_EQ(turn->scene.parts.size(), 5u);
    for (size_t k = 1; k < turn->scene.parts.size(); ++k)
        EXPECT_NEAR(turn->scene.parts[k]->origin.y, -(6.0 - start), 1e-3) << k;

    // A segment shorter than the name is left unlabelled: its mesh holds the
    // wall alone.
    set(turn, "NumSegments", "200");
    build(turn);
    ASSERT_FALSE(turn->scene.meshAt(0).empty());
    for (const CutPoint& v : turn->scene.meshAt(0))
        EXPECT_NE(static_cast<unsigned>(scene_vertex_colour(v)), 0xFF0A0A5Au);
}
