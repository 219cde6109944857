// A surface's dimensions come from its joint: filled when it is made, asked
// again on update while the joint's module has a dialog.
#include <gtest/gtest.h>

#include "geometry/cone_params.h"
#include "support/geometry/line_joint.h"

namespace {

TEST(ShapeFromJoint, FilledWhenMadeAndAskedAgainOnlyWhileThereIsADialog)
{
    LineJoint t({cone_component(1.0f, 2.0f, 1.0f)});
    ShapeParams* cone = t.joint.shape(0);
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(t.shapeRequests, 1);
    EXPECT_EQ(cone->joint, &t.joint);
    EXPECT_FLOAT_EQ(cone->apexHeight, 2.0f);  // normalized: the apex lies one length beyond end 1

    t.components[0].radius2 = 1.0019f;  // within the cylinder threshold
    EXPECT_EQ(cone->update(), 0);
    EXPECT_EQ(t.shapeRequests, 2);
    EXPECT_EQ(cone->radius2, 1.0f);
    EXPECT_EQ(cone->apexHeight, 0.0f);

    t.dialog = false;
    t.components[0].radius2 = 3.0f;
    EXPECT_EQ(cone->update(), 1);
    EXPECT_EQ(t.shapeRequests, 2);
    EXPECT_EQ(cone->radius2, 1.0f);

    ConeParams alone(nullptr, 0);
    EXPECT_EQ(alone.update(), 1);
}

}  // namespace
