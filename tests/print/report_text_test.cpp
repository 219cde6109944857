// The measurement report's texts: the sentences, the heading and axial
// block of a measured line, the ordinate entries with their distances
// sorted and merged, and the column count of the table.
#include "print/report_text.h"

#include "geometry/path_kinds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A thickness of 0 leaves out the bracketed part, and the flag changes only where the distance is
// measured from.
TEST(ReportText, SentencesOfUnitsAndFirstNumber)
{
    EXPECT_EQ(report_unitsline("mm"), "Units are in millimeters.");
    EXPECT_EQ(report_unitsline("in"), "Units are in inches.");
    EXPECT_EQ(report_unitsline("mm "), "Units are in inches.") << "only exactly mm";
    EXPECT_EQ(report_firstnumberline(false, 0, "in"),
              "First number is distance around component measured from the axis.");
    EXPECT_EQ(report_firstnumberline(false, 0.0625f, "in"),
              "First number is distance around component measured from the axis. (includes template thickness of "
              "0.0625 in)");
    EXPECT_EQ(report_firstnumberline(true, 1.5f, "mm"),
              "First number is distance from the axis, measured around first end of component. (includes template "
              "thickness of 1.5 mm)");
}

// The second argument picks External for 0 and Internal for 1. The last one names the end, but
// only for an end cut; hole and plug cuts ignore it.
TEST(ReportText, HeadingsJoinTheirPiecesAsTheyAre)
{
    EXPECT_EQ(report_heading(1, 0, PM_ENDCUT, 2), "Cutline #1 :  External,  End Cut, Second End");
    EXPECT_EQ(report_heading(2, 1, PM_ENDCUT, 1), "Cutline #2 :  Internal,  End Cut, First End");
    EXPECT_EQ(report_heading(3, 0, PM_HOLECUT, 1), "Cutline #3 :  External,  Hole Cut");
    EXPECT_EQ(report_heading(4, 1, PM_PLUGCUT, 2), "Cutline #4 :  Internal,  Plug Cut");
}

// The range is the last position minus the first with its sign kept: -1.732 - 1.732 gives -3.46.
// The last argument is a cosine that divides the values, so 1 leaves them as they are.
TEST(ReportText, AxialBlockAndItsSurfaceFormOnACone)
{
    EXPECT_EQ(report_axialline(PM_ENDCUT, 0, 1.732f, -1.732f, 1),
              "Measure from: 0.00  Base at: 1.73  End at: -1.73  Cut Range (end-base): -3.46");
    EXPECT_EQ(report_axialline(PM_HOLECUT, 2, 3, 5, 1),
              "Measure from: 2.00  Ranges from: 3.00  to: 5.00  Cut Range (to-from): 2.00");
    // Along the surface of a cone of half angle 60 degrees: every value doubled.
    EXPECT_EQ(report_axialline(PM_PLUGCUT, 1, 2, 4, std::cos(1.0471976f)),
              "Measure from: 2.00  Ranges from: 4.00  to: 8.00  Cut Range (to-from): 4.00");
}

TEST(ReportText, DistancesSortedAndNearOnesMerged)
{
    EXPECT_EQ(report_distinct({2.005f, 2.0f}), (std::vector<float>{2.0f}));
    EXPECT_EQ(report_distinct({2.02f, 2.0f}), (std::vector<float>{2.0f, 2.02f}));
    EXPECT_EQ(report_distinct({3, -1, 3.004f, -1.002f, 0}), (std::vector<float>{-1.002f, 0, 3}));
    EXPECT_TRUE(report_distinct({}).empty());
}

// The number is padded to three characters before the colon, and a longer one is not cut.
// Distances are joined by commas without spaces, and an empty list leaves nothing after the equals
// sign.
TEST(ReportText, EntriesInDegreesAndLengths)
{
    EXPECT_EQ(report_entry(12, 90, true, {3.25f}), "#12  : 90.00 deg. = 3.25");
    EXPECT_EQ(report_entry(3, -4.5f, false, {-1.2f, 0.25f}), "#3   : -4.50 = -1.20,0.25");
    EXPECT_EQ(report_entry(1234, 1, false, {}), "#1234 : 1.00 = ");
}

// The arguments are the page width in inches, the entry text's width in pixels and the pixels per
// inch. The quotient is cut down, not rounded: 6.96 gives 6. At 6000 pixels it is 0.696, which
// would be no column, so 1 is the least.
TEST(ReportText, ColumnsAcrossThePage)
{
    EXPECT_EQ(report_columns(8.0f, 600, 600), 6);   // 0.87 * 8 / 1 inch
    EXPECT_EQ(report_columns(8.0f, 6000, 600), 1);  // wider than the page: one column
    EXPECT_EQ(report_columns(8.0f, 0, 600), 1) << "no entry text: one column, no division by zero";
    EXPECT_EQ(report_columns(8.0f, -5, 600), 1);
}

}  // namespace
