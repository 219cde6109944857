// Surfaces the joint makes for its components, filled by its module through
// the module dialog.
#include <gtest/gtest.h>

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_fixtures.h"
#include "geometry/shape_params.h"
#include "support/test_joint.h"

namespace {

ComponentAnswer pipe_answer(float r, float wall = 0.0f)
{
    ComponentAnswer a;
    a.type = SHAPE_PIPE;
    a.radius1 = r;
    a.thickness = wall;
    a.pathMode[0] = PM_ENDCUT;
    a.pathMode[1] = PM_HOLECUT;
    return a;
}

ComponentAnswer cone_answer(float r1, float r2, float length)
{
    ComponentAnswer a;
    a.type = SHAPE_CONE;
    a.radius1 = r1;
    a.radius2 = r2;
    a.length = length;
    return a;
}

ComponentAnswer plate_answer(float r)
{
    ComponentAnswer a;
    a.type = SHAPE_PLATE;
    a.radius1 = r;
    a.pathMode[0] = PM_PLUGCUT;
    return a;
}

TEST(JointShapes, ModuleFillsAndShapeNormalizes)
{
    ComponentAnswer pipe = pipe_answer(2.0f, 0.25f);
    pipe.axialOffset = 3.0f;  // a pipe drops it
    TestJoint t({pipe, cone_answer(1.0f, 2.0f, 1.0f), plate_answer(5.0f), ComponentAnswer{}});

    ShapeParams* s0 = t.joint.shape(0);
    ASSERT_NE(s0, nullptr);
    EXPECT_EQ(s0->getType(), SHAPE_PIPE);
    EXPECT_EQ(s0->radius1, 2.0f);
    EXPECT_EQ(s0->radiusMax, 2.0f);
    EXPECT_EQ(s0->thickness, 0.25f);
    EXPECT_EQ(s0->axialOffset, 0.0f);
    EXPECT_EQ(s0->joint, &t.joint);
    EXPECT_EQ(t.lastWindow, test_dialog_handle());  // asked with the module dialog

    ShapeParams* s1 = t.joint.shape(1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(s1->getType(), SHAPE_CONE);
    EXPECT_EQ(s1->component, 1);
    EXPECT_FLOAT_EQ(s1->apexHeight, 2.0f);
    EXPECT_FLOAT_EQ(s1->halfAngle, GEOM_PI / 4.0f);

    EXPECT_EQ(t.joint.shape(2)->getType(), SHAPE_PLATE);
    EXPECT_EQ(t.joint.shape(3), nullptr);  // no surface type
    EXPECT_EQ(t.joint.shape(9), nullptr);  // beyond the module's components
    EXPECT_EQ(t.joint.shape(-1), nullptr);

    const int asked = t.shapeRequests;
    EXPECT_EQ(t.joint.shape(0), s0);  // made once
    EXPECT_EQ(t.shapeRequests, asked);
}

// Asking for a later component first still gives the earlier ones their surfaces.
TEST(JointShapes, LaterComponentFirstLeavesNoEarlierOneWithout)
{
    TestJoint t({pipe_answer(2.0f), cone_answer(1.0f, 2.0f, 1.0f)});
    ASSERT_NE(t.joint.shape(1), nullptr);
    ShapeParams* s0 = t.joint.shape(0);
    ASSERT_NE(s0, nullptr);
    EXPECT_EQ(s0->getType(), SHAPE_PIPE);
    EXPECT_EQ(s0->radius1, 2.0f);
}

TEST(JointShapes, UpdateAsksTheModuleAgain)
{
    TestJoint t({cone_answer(1.0f, 2.0f, 1.0f)});
    ShapeParams* cone = t.joint.shape(0);
    ASSERT_NE(cone, nullptr);
    t.components[0].radius2 = 1.0019f;  // now within the cylinder threshold
    EXPECT_EQ(cone->update(), 0);
    EXPECT_EQ(cone->radius2, 1.0f);
    EXPECT_EQ(cone->apexHeight, 0.0f);

    // Without a module dialog nothing is asked and nothing changes.
    t.components[0].radius2 = 3.0f;
    const int asked = t.shapeRequests;
    t.joint.hwndDialog = nullptr;
    EXPECT_EQ(cone->update(), 1);
    EXPECT_EQ(t.shapeRequests, asked);
    EXPECT_EQ(cone->radius2, 1.0f);
    t.joint.hwndDialog = test_dialog_handle();
}

TEST(JointShapes, ModuleMayCopyAShapeFromAnotherJoint)
{
    // A module in millimetres answering with a shape of an inch joint.
    const ConeParams inches = make_cone(2.0f, 5.0f, 6.0f, 0.5f, 0.25f);
    TestJoint t({cone_answer(0.0f, 0.0f, 0.0f)});
    t.copyFrom = &inches;
    t.copyScale = 25.4f;
    ShapeParams* mm = t.joint.shape(0);
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->getType(), SHAPE_CONE);
    EXPECT_FLOAT_EQ(mm->radius2, 5.0f * 25.4f);
    EXPECT_FLOAT_EQ(mm->apexHeight, inches.apexHeight * 25.4f);
    EXPECT_FLOAT_EQ(mm->halfAngle, inches.halfAngle);
    EXPECT_EQ(mm->joint, &t.joint);
}

TEST(JointShapes, UnansweredQuestionsKeepThePresets)
{
    TestJoint t({});
    EXPECT_EQ(t.joint.componentType(0), 0);
    EXPECT_EQ(t.joint.pathMode(0, 1), PM_NONE);
    JointWindow orphan;  // a module index with no record behind it
    orphan.moduleIndex = MODULE_TABLE_SIZE + 5;
    EXPECT_EQ(orphan.componentType(0), 0);
    EXPECT_EQ(orphan.shape(0), nullptr);
}

}  // namespace
