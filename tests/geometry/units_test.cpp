// Conversion between the two length units of a joint.
#include "geometry/units.h"

#include <gtest/gtest.h>

namespace {

TEST(UnitsFactor, ComparesTheFirstTwoCharacters)
{
    EXPECT_FLOAT_EQ(units_factor("in", "in"), 1.0f);
    EXPECT_FLOAT_EQ(units_factor("mm", "mm"), 1.0f);
    EXPECT_FLOAT_EQ(units_factor("in", "mm"), 25.4f);
    EXPECT_FLOAT_EQ(units_factor("mm", "in"), 0.03937008f);
    EXPECT_FLOAT_EQ(units_factor("inch", "in"), 1.0f);
    EXPECT_FLOAT_EQ(units_factor("ft", "in"), 0.03937008f);
}

}  // namespace
