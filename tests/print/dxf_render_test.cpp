// The DXF drawing pass keeps its reference position on the template: a
// position off the extents goes to their middle, halved on whole units.
#include "print/dxf_render.h"

#include <gtest/gtest.h>

namespace {

TEST(DxfRender, ReferenceOffTheTemplateMovesToTheMiddleOfItsExtents)
{
    struct Case {
        const char* what;
        float placed, least, most;  // placed in inches, extents in the joint's units
        int inches;
        float kept;  // inches
    } cases[] = {
        {"inch, below the extents", 4, -2, 3.5f, 1, 0},                 // trunc(1.5) / 2 = 0
        {"millimetre, below the extents", 4, -50, 90, 0, 20 / 25.4f},  // trunc(40) / 2 = 20 mm
        {"left of the extents", 0, 2, 9, 1, 5},                        // trunc(11) / 2 = 5
        {"on the template", 1.5f, -2, 3.5f, 1, 1.5f},
        {"millimetre, on the template", 2, -50, 90, 0, 2},             // 50.8 mm lies within
        {"negative sum halves toward zero", -9, -7, 2, 1, -2},         // trunc(-5) / 2 = -2
    };
    for (const Case& c : cases)
        EXPECT_NEAR(dxf_keepreference(c.placed, c.least, c.most, c.inches), c.kept, 1e-5f) << c.what;
}

}  // namespace
