#include "model3d/part_builder.h"

#include "model3d/scene_model.h"
#include "support/geometry/line_joint.h"

#include <gtest/gtest.h>

namespace {

// Until the wall mesher exists the builder draws nothing and keeps the
// caller's ends, whatever the end modes: a module's 3D answer still runs.
TEST(PartBuilder, BuildsNothingYetAndKeepsTheEnds)
{
    SceneModel scene;
    LineJoint line({});
    line.joint.scene = &scene;
    for (const int mode : {EM_EXTEND, EM_FIXED, EM_CLAMP}) {
        float low = -2.5f, high = 7.0f;
        EXPECT_EQ(model3d_buildpart(&line.joint, 0, 0, 90, nullptr, &low, &high, mode, mode, 0), 0);
        EXPECT_EQ(low, -2.5f);
        EXPECT_EQ(high, 7.0f);
    }
    EXPECT_TRUE(scene.meshes.empty());
    EXPECT_FALSE(scene.hasParts());
}

}  // namespace
