// 3D lines unrolled onto the templates of their joint's components.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/shape_params.h"
#include "support/geometry/line_joint.h"

namespace {

LineComponent pipe_answer(float r)
{
    LineComponent a;
    a.type = SHAPE_PIPE;
    a.radius1 = r;
    a.pathMode[0] = PM_ENDCUT;
    a.pathMode[1] = PM_HOLECUT;
    return a;
}

LineComponent plate_answer(float r)
{
    LineComponent a;
    a.type = SHAPE_PLATE;
    a.radius1 = r;
    a.pathMode[0] = PM_PLUGCUT;
    a.pathMode[1] = PM_NONE;
    return a;
}

// The 3D line where the plane z = slope * y cuts a pipe of radius r, swept
// from -pi with the first point repeated last.
void plane_cut(CutPath* line, JointFace* joint, float r, float slope, int n)
{
    line->clear();
    line->joint = joint;
    line->kind = PM_CUTLINE3D;
    for (int k = 0; k <= n; ++k) {
        const float a = -GEOM_PI + GEOM_TWO_PI * static_cast<float>(k) / static_cast<float>(n);
        line->pushXYZ(r * std::sin(a), r * std::cos(a), slope * r * std::cos(a), a, r, a, k);
    }
}

TEST(MapTo, UnrollsOntoThePipeTemplate)
{
    const float r = 2.0f;
    LineJoint t({pipe_answer(r)});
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
    LineJoint t({pipe_answer(r)});
    CutPath line, tmpl;
    plane_cut(&line, &t.joint, r, 0.0f, 90);
    line.mapTo(&tmpl, r, 0, 0);
    EXPECT_NEAR(tmpl.length(), tmpl.circumference, 1e-4f);
}

TEST(MapTo, InchesAgainstMillimetres)
{
    LineJoint in({pipe_answer(2.0f)});
    LineJoint mm({pipe_answer(2.0f * 25.4f)});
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
    LineJoint t({pipe_answer(1.0f), plate_answer(1.0f)});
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
    LineJoint t({pipe_answer(1.5f)});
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
