/*
 * Checks how dialog units are scaled to pixels: x by a quarter and y by an eighth of the base
 * units, rounded to the nearest pixel. The base units are fixed here, so the expected numbers do
 * not depend on installed fonts.
 */
#include "platform/dialogs/internal_dialog_units.h"

#include <gtest/gtest.h>

using namespace tubrix_platform;

TEST(DialogUnits, HeadlessBaseUnitsAreFixedWhateverTheFont)
{
    DialogBaseUnits a = dialogBaseUnits("MS Sans Serif", 8);
    DialogBaseUnits b = dialogBaseUnits("DejaVu Sans", 24);
    EXPECT_EQ(a.x, 6);
    EXPECT_EQ(a.y, 13);
    EXPECT_EQ(b.x, a.x);
    EXPECT_EQ(b.y, a.y);
}

TEST(DialogUnits, MapsLikeMapDialogRectRoundingToNearest)
{
    DialogBaseUnits units{6, 13};
    RECT r = dialogUnitsToPixels(RECT{2, 2, 202, 264}, units);
    EXPECT_EQ(r.left, 3);     // 2·6/4
    EXPECT_EQ(r.top, 3);      // 2·13/8 = 3.25
    EXPECT_EQ(r.right, 303);  // 202·6/4
    EXPECT_EQ(r.bottom, 429); // 264·13/8
    EXPECT_EQ(horizontalDialogUnitsToPixels(1, units), 2);   // 1.5 rounds up
    EXPECT_EQ(verticalDialogUnitsToPixels(3, units), 5);     // 4.875
    // 65535·13/8 = 106494.375, a result that no longer fits in 16 bits.
    EXPECT_EQ(verticalDialogUnitsToPixels(65535, units), 106494);
    EXPECT_EQ(horizontalDialogUnitsToPixels(-2, units), -3);
}

TEST(DialogUnits, FixedUnitsCanBeReplacedForATest)
{
    setFixedDialogBaseUnits(DialogBaseUnits{8, 16});
    EXPECT_EQ(dialogBaseUnits("MS Sans Serif", 8).x, 8);
    // The replacement is shared state, so it is undone here to keep it from changing other tests'
    // results.
    setFixedDialogBaseUnits(std::nullopt);
    EXPECT_EQ(dialogBaseUnits("MS Sans Serif", 8).x, 6);
}
