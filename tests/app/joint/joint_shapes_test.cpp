// Surfaces filled by the module of a joint, and 3D lines unrolled through it.
#include <gtest/gtest.h>

#include <cmath>

#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "geometry/shape_fixtures.h"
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

// The 3D line where the plane z = slope * y cuts a pipe of radius r, swept
// from -pi with the first point repeated last.
void plane_cut(CutPath* line, JointWindow* joint, float r, float slope, int n)
{
    line->clear();
    line->joint = joint;
    line->kind = PM_CUTLINE3D;
    for (int k = 0; k <= n; ++k) {
        const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(k) / static_cast<float>(n);
        line->pushXYZ(r * std::sin(a), r * std::cos(a), slope * r * std::cos(a), a, r, a, k);
    }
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

TEST(MapTo, UnrollsOntoThePipeTemplate)
{
    const float r = 2.0f;
    TestJoint t({pipe_answer(r)});
    CutPath line;
    plane_cut(&line, &t.joint, r, 0.75f, 72);
    line.reversed = 0;
    CutPath tmpl;
    ASSERT_EQ(line.mapTo(&tmpl, r, 0, 0), 0);
    EXPECT_EQ(tmpl.kind, PM_ENDCUT);
    EXPECT_FLOAT_EQ(tmpl.circumference, GEOM_TWO_PI * r);
    EXPECT_EQ(tmpl.component, 0);
    EXPECT_EQ(tmpl.joint, &t.joint);
    EXPECT_EQ(tmpl.reversed, 0);
    ASSERT_EQ(tmpl.count(), line.count());
    // Once around: the template is one circumference wide.
    EXPECT_NEAR(tmpl.at(static_cast<unsigned>(tmpl.count() - 1))->y - tmpl.at(0)->y, tmpl.circumference, 1e-4f);

    // Every template point wraps back onto both surfaces: the pipe and the plane.
    const ShapeParams* pipe = tmpl.shape();
    ASSERT_NE(pipe, nullptr);
    for (const CutPoint* f : tmpl.points) {
        EXPECT_EQ(f->z, 0.0f);
        CutPoint p;
        pipe->toSpace(&p, f, r);
        EXPECT_NEAR(std::hypot(p.x, p.y), r, 1e-5f);
        EXPECT_NEAR(p.z, 0.75f * p.y, 1e-5f);
    }

    // The other end's kind comes from the module too.
    CutPath hole;
    line.mapTo(&hole, r, 0, 1);
    EXPECT_EQ(hole.kind, PM_HOLECUT);
}

TEST(MapTo, RingTemplateLengthIsTheCircumference)
{
    const float r = 3.0f;
    TestJoint t({pipe_answer(r)});
    CutPath line, tmpl;
    plane_cut(&line, &t.joint, r, 0.0f, 90);
    line.mapTo(&tmpl, r, 0, 0);
    EXPECT_NEAR(tmpl.length(), tmpl.circumference, 1e-4f);
}

TEST(MapTo, InchesAgainstMillimetres)
{
    TestJoint in({pipe_answer(2.0f)});
    TestJoint mm({pipe_answer(2.0f * 25.4f)});
    CutPath lineIn, lineMm, tIn, tMm;
    plane_cut(&lineIn, &in.joint, 2.0f, 0.5f, 36);
    plane_cut(&lineMm, &mm.joint, 2.0f * 25.4f, 0.5f, 36);
    lineIn.mapTo(&tIn, 2.0f, 0, 0);
    lineMm.mapTo(&tMm, 2.0f * 25.4f, 0, 0);
    EXPECT_NEAR(tMm.length(), tIn.length() * 25.4f, 1e-3f);
    for (int i = 0; i < tIn.count(); ++i) {
        EXPECT_NEAR(tMm.at(static_cast<unsigned>(i))->x, tIn.at(static_cast<unsigned>(i))->x * 25.4f, 1e-3f);
        EXPECT_NEAR(tMm.at(static_cast<unsigned>(i))->y, tIn.at(static_cast<unsigned>(i))->y * 25.4f, 1e-3f);
    }
}

TEST(MapTo, SeamPointsTakeTheSideOfTheirAngle)
{
    TestJoint t({pipe_answer(1.0f), plate_answer(1.0f)});
    t.seamPointsAtPlus = true;  // the module's map puts every y on the + side
    for (int component : {0, 1}) {
        CutPath line, tmpl;
        line.joint = &t.joint;
        line.component = component;
        line.pushXYZ(0.0f, -1.0f, 0.0f, -GEOM_PI, 1.0f, -GEOM_PI, 0);
        line.pushXYZ(1.0f, 0.0f, 0.0f, GEOM_HALF_PI, 1.0f, GEOM_HALF_PI, 0);
        line.mapTo(&tmpl, 1.0f, component, 0);
        ASSERT_EQ(tmpl.count(), 2);
        if (component == 0)
            EXPECT_LT(tmpl.at(0)->y, 0.0f) << "pipe";
        else
            EXPECT_EQ(tmpl.at(0)->y, 0.0f) << "plate: as the module gave it";
    }
    // On the plate a seam angle does not touch y.
    CutPath line, tmpl;
    line.joint = &t.joint;
    line.pushXYZ(2.0f, -1.0f, 0.0f, -GEOM_PI, 1.0f, -GEOM_PI, 0);
    line.pushXYZ(3.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0);
    line.mapTo(&tmpl, 1.0f, 1, 0);
    EXPECT_EQ(tmpl.at(0)->y, 2.0f);
}

TEST(MapTo, ShortLinesGiveAnEmptyTemplateWithItsProperties)
{
    TestJoint t({pipe_answer(1.5f)});
    CutPath line, tmpl;
    line.joint = &t.joint;
    line.reversed = 3;
    line.pushXYZ(0.0f, 1.5f, 0.0f, 0.0f, 1.5f, 0.0f, 0);
    tmpl.pushXYZ(9, 9, 9, 0, 0, 0, 0);
    EXPECT_EQ(line.mapTo(&tmpl, 1.5f, 0, 0), 0);
    EXPECT_EQ(tmpl.count(), 0);
    EXPECT_EQ(tmpl.kind, PM_ENDCUT);
    EXPECT_FLOAT_EQ(tmpl.circumference, 3.0f * GEOM_PI);
    EXPECT_EQ(tmpl.component, 0);
    EXPECT_EQ(tmpl.joint, &t.joint);
    EXPECT_EQ(tmpl.reversed, 1);

    // Mapped onto itself, a line is replaced by its template.
    CutPath self;
    plane_cut(&self, &t.joint, 1.5f, 0.0f, 8);
    self.mapTo(&self, 1.5f, 0, 0);
    EXPECT_EQ(self.count(), 9);
    EXPECT_EQ(self.at(0)->z, 0.0f);
    EXPECT_EQ(self.kind, PM_ENDCUT);
}

}  // namespace
