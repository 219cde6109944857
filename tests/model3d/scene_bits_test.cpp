// Colours and op codes are bit patterns held in float fields: colours with
// alpha 0xFF and a red byte from 0x80 are NaNs (0xFF800001 and 0xFFBFFFFF
// signalling ones, which any arithmetic on them would quiet), op codes
// 'r' and 't' are denormals (which flush-to-zero would make 0). Every add,
// copy and clear of the scene keeps them exactly.
#include "model3d/axes_labels.h"
#include "model3d/primitives.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "model3d/text3d.h"
#include "support/geometry/line_joint.h"

#include "scene_points.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const unsigned kSignalling[] = {0xFF800001u, 0xFFBFFFFFu};

bool everyVertexHolds(const std::vector<CutPoint>& mesh, unsigned colour)
{
    for (const CutPoint& v : mesh)
        if (std::bit_cast<std::uint32_t>(v.param) != colour)
            return false;
    return !mesh.empty();
}

TEST(SceneBits, TheTestColoursAreSignallingNaNsAndTheOpCodesDenormals)
{
    for (const unsigned c : kSignalling) {
        const float f = std::bit_cast<float>(c);
        EXPECT_TRUE(std::isnan(f)) << std::hex << c;
        EXPECT_EQ(c & 0x00400000u, 0u) << std::hex << c;  // quiet bit clear
    }
    for (const int code : {SCENE_OP_ROTATE, SCENE_OP_TRANSLATE})
        EXPECT_EQ(std::fpclassify(std::bit_cast<float>(static_cast<std::uint32_t>(code))), FP_SUBNORMAL);
}

TEST(SceneBits, SignallingNaNColoursSurviveEveryAddCopyAndClear)
{
    for (const unsigned bits : kSignalling) {
        const int colour = static_cast<int>(bits);
        SceneModel scene;
        LineJoint line({});
        line.joint.scene = &scene;
        scene.setJoint(&line.joint);
        const CutPoint a = xyz(0, 0, 0), b = xyz(1, 0, 0), c = xyz(1, 1, 0), d = xyz(0, 1, 0);
        const float offset[3] = {1, 2, 3};
        scene.addTriangle(0, &a, &b, &c, colour, 1, offset);
        scene.addQuad(1, &a, &b, &c, &d, colour, 0, nullptr);
        scene.addSegment(2, &a, &b, colour, offset);
        model3d_addtube(&scene, 3, a, c, 0.1f, colour, 6);
        model3d_addball(&scene, 4, a, 1, colour, "Ab");
        Text3D text;
        text.init(&line.joint, 5);
        text.drawText("@1", a, b, d, 0, 1, TEXT3D_CENTRE, colour);
        model3d_addaxisline(&line.joint, 6, 0, 0, 0, a, b, c, d, 1, colour, offset);
        model3d_addguidelabel(&scene, 7, a, b, d, 50, colour, 2, 0, 1, 0, 0);
        for (size_t m = 0; m < 8; ++m)
            EXPECT_TRUE(everyVertexHolds(scene.meshes[m], bits)) << std::hex << bits << " mesh " << m;

        // Copies: the mesh list copied, moved by growth, and read through parts.
        const std::vector<std::vector<CutPoint>> copy = scene.meshes;
        scene.addTriangle(40, &a, &b, &c, colour, 0, nullptr);  // grows the list
        ScenePart* part = scene.addPart(4, "in", nullptr, PART_SOLID);
        SceneModel other;
        ScenePart* elsewhere = other.addPart(&scene, 3, "mm", nullptr, PART_SOLID);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(part->vertex(part->vertexCount() - 1).param), bits);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(elsewhere->vertex(0).param), bits);
        // Clears of other meshes and of the parts leave them.
        scene.clearMesh(0);
        scene.clearMesh(-5);
        scene.clearParts();
        for (size_t m = 1; m < 8; ++m) {
            EXPECT_TRUE(everyVertexHolds(copy[m], bits)) << m;
            EXPECT_TRUE(everyVertexHolds(scene.meshes[m], bits)) << m;
        }
        EXPECT_TRUE(everyVertexHolds(scene.meshes[40], bits));
    }
}

TEST(SceneBits, OpCodesSurviveEveryAddCopyAndClear)
{
    SceneModel scene;
    ScenePart* part = scene.addPart(0, "in", nullptr, PART_SOLID);
    part->addRotate(0, 0, 1.5707964f);  // a quarter turn about Z
    part->addTranslate(1, 0, 0);
    ScenePart* copy = scene.addPart(1, "in", nullptr, PART_SOLID);
    copy->appendOps(part->ops);
    copy->appendOps(part->ops);
    const std::vector<CutPoint> saved = copy->ops;
    part->clearOps();
    scene.addPart(2, "in", nullptr, PART_SOLID)->addRotate(0, 0, 0);
    scene.clearMesh(-1);
    const int expected[] = {SCENE_OP_ROTATE, SCENE_OP_TRANSLATE, SCENE_OP_ROTATE, SCENE_OP_TRANSLATE};
    ASSERT_EQ(copy->ops.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scene_op_code(copy->ops[i]), expected[i]) << i;
        EXPECT_EQ(scene_op_code(saved[i]), expected[i]) << i;
    }
    // Placing a point still reads them as codes: turn, move, turn, move.
    CutPoint p = xyz(0, 0, 0);
    copy->place(&p);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
}

}  // namespace
