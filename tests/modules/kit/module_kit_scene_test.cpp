// The kit's 3D helpers: parts in the joint's units and the component labels
// that only the "Annotate" setting lets through.
#include "modules/kit/module_kit.h"

#include <gtest/gtest.h>

#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "model3d/scene_model.h"
#include "model3d/scene_part.h"
#include "platform/testing/registry_capture.h"

namespace {

// Builds parts and labels in the scene of a joint measured in millimetres and inspects what lands
// there. kit_add_part appends to the scene's parts and returns the stored part, while
// kit_annotate_labels writes points into a mesh, provided the setting allows it. The settings must
// be started before a test and released after it.
class KitSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tubrix_test::useMemoryRegistry();
        settings_init();
        joint.paramMap.add(new Param("Units", 1024, "mm", PV_TEXT, CK_NONE, 0));
    }
    void TearDown() override { settings_release(); }

    JointWindow joint;
    const KitLabel labels[2] = {
        {"pipe", {-3, 0, 5.4f}, {0, 0, 1}, {0, 1, 0}, 3, 1},
        {"pipe", {3, 0, 5.4f}, {0, 0, -1}, {0, 1, 0}, 3, 0},
    };
};

}  // namespace

TEST_F(KitSceneTest, PartsAreSolidInTheJointsUnitsWithTheirExplodeDirection)
{
    CutPoint explode;
    explode.y = -3;
    explode.z = 5.2f;
    ScenePart* moved = kit_add_part(&joint, 0, &explode);
    ScenePart* still = kit_add_part(&joint, 0, nullptr);
    ASSERT_EQ(joint.scene.parts.size(), 2u);
    // The returned pointer is the entry in the scene itself, and parts stand in the order they
    // were added.
    EXPECT_EQ(joint.scene.parts[0], moved);
    EXPECT_EQ(moved->owner, &joint.scene);
    EXPECT_EQ(moved->meshIndex, 0);
    EXPECT_STREQ(moved->units, "mm");
    EXPECT_EQ(moved->flag, PART_SOLID);
    EXPECT_FLOAT_EQ(moved->origin.y, -3);
    EXPECT_FLOAT_EQ(moved->origin.z, 5.2f);
    // Without an explode point the origin stays at zero.
    EXPECT_FLOAT_EQ(still->origin.z, 0);
    EXPECT_TRUE(moved->ops.empty());
}

TEST_F(KitSceneTest, LabelsOnlyWhenAnnotateIsOne)
{
    // The text has to be "1" exactly; "2" and the empty text count as off.
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"2", false}, {"", false}, {"1", true}};
    for (const auto& [annotate, drawn] : cases) {
        settings.get("Annotate")->set(annotate, PARAM_SET_QUIET);
        // An empty mesh is the evidence that nothing was drawn, so points from an earlier round
        // must be gone first.
        joint.scene.clearMesh(-1);
        kit_annotate_labels(&joint, 0, labels, 2);
        const std::vector<CutPoint>& mesh = joint.scene.meshAt(0);
        EXPECT_EQ(!mesh.empty(), drawn) << annotate;
        for (const CutPoint& p : mesh)
            EXPECT_EQ(scene_vertex_colour(p), KIT_LABEL_COLOUR);
    }
}
