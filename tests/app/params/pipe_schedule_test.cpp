/*
 * Checks the pipe size table both directly and through the entry texts PipeSchedule builds from
 * it. The texts are compared with fixed strings and then parsed back to the table's numbers. Sizes
 * that are not made must yield no entry and leave the caller's buffer alone. The table itself is
 * compared with a list of known dimensions and tested for order and plausible walls.
 */
#include "app/params/pipe_schedule.h"
#include "app/common/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Column numbers in a size's wall array. Columns run from 0 to 13, and those not named here are
// used as plain numbers.
constexpr int STD = 4, SCH40 = 5, XS = 7, SCH80 = 8, SCH160 = 12, XXS = 13;

// Lists the wall columns for which a row has an entry, relying on wallText returning false for a
// wall that is not made.
std::vector<int> columnsMade(int row)
{
    PipeSchedule schedule;
    std::vector<int> columns;
    char text[260];
    for (int column = 0; column < schedule.numSchedules(); ++column)
        if (schedule.wallText(text, row, column))
            columns.push_back(column);
    return columns;
}

TEST(PipeSchedule, EntryTexts)
{
    PipeSchedule schedule;
    char text[260];
    ASSERT_TRUE(schedule.sizeText(text, 0));
    EXPECT_STREQ(text, "NPS 1/2\" = 0.840");
    ASSERT_TRUE(schedule.sizeText(text, 4));
    EXPECT_STREQ(text, "NPS 1 1/2\" = 1.900");
    ASSERT_TRUE(schedule.sizeText(text, 31));
    EXPECT_STREQ(text, "NPS 48\" = 48.000");
    ASSERT_TRUE(schedule.wallText(text, 5, 5));
    EXPECT_STREQ(text, "Sch. 40 = 0.154");
    ASSERT_TRUE(schedule.wallText(text, 0, 7));
    EXPECT_STREQ(text, "Extra Strong = 0.147");
    EXPECT_EQ(schedule.numSizes(), 32);
    EXPECT_EQ(schedule.numSchedules(), 14);
    EXPECT_STREQ(schedule.scheduleName(13), "XXS");
}

TEST(PipeSchedule, EntriesReadBackAsTheirNumber)
{
    PipeSchedule schedule;
    char text[260];
    for (int row = 0; row < schedule.numSizes(); ++row) {
        ASSERT_TRUE(schedule.sizeText(text, row));
        // The texts carry three decimals, so rounding can shift a value by at most 0.0005. The
        // parse must take the number at the end: "NPS 1 1/2" holds digits of its own before "=
        // 1.900".
        EXPECT_NEAR(parse_float(text), PIPE_SIZES[row].od, 5e-4f) << text;
        for (int column : columnsMade(row)) {
            schedule.wallText(text, row, column);
            EXPECT_NEAR(parse_float(text), PIPE_SIZES[row].walls[column], 5e-4f) << text;
        }
    }
}

TEST(PipeSchedule, SizesNotMadeGiveNoEntryAndLeaveTheBuffer)
{
    // Row 31 is NPS 48, which has an entry in just two of the 14 columns.
    EXPECT_EQ(columnsMade(31), (std::vector<int>{STD, XS}));
    EXPECT_EQ(columnsMade(10), (std::vector<int>{STD, SCH40, SCH80}));
    PipeSchedule schedule;
    // One buffer serves all the refused calls below, so a write by any of them would show in the
    // final check.
    char text[260] = "untouched";
    for (int column = 10; column <= 13; ++column)
        EXPECT_FALSE(schedule.wallText(text, 8, column));
    // One past the last row, then one past the last column: valid rows are 0 to 31 and columns 0
    // to 13.
    EXPECT_FALSE(schedule.wallText(text, 32, 0));
    EXPECT_FALSE(schedule.wallText(text, 0, 14));
    EXPECT_FALSE(schedule.sizeText(text, -1));
    EXPECT_STREQ(text, "untouched");
    // Standard weight and Sch. 40 are separate columns even where they nearly agree. In row 5 both
    // are 0.154, but here they differ by 0.003, so one cannot stand in for the other.
    EXPECT_FLOAT_EQ(PIPE_SIZES[14].walls[STD], 0.368f);
    EXPECT_FLOAT_EQ(PIPE_SIZES[14].walls[SCH40], 0.365f);
}

// Published standard dimensions (inches), independent of the table's entry.
struct KnownWall {
    const char* size;
    float od;
    int column;
    float wall;
};

TEST(PipeSchedule, AgreesWithPublishedDimensions)
{
    const KnownWall known[] = {
        {"1/2", 0.840f, SCH80, 0.147f},  {"1", 1.315f, SCH160, 0.250f},
        {"2", 2.375f, SCH40, 0.154f},    {"2", 2.375f, XXS, 0.436f},
        {"3", 3.500f, SCH80, 0.300f},    {"4", 4.500f, SCH40, 0.237f},
        {"6", 6.625f, SCH40, 0.280f},    {"8", 8.625f, SCH40, 0.322f},
        {"10", 10.750f, XS, 0.500f},     {"12", 12.750f, STD, 0.375f},
        {"12", 12.750f, SCH40, 0.406f},  {"24", 24.000f, STD, 0.375f},
    };
    for (const KnownWall& k : known) {
        // Found by its size text, not by row number, so the check does not depend on the table's
        // order. A name that is missing stops the test before the pointer is used.
        const PipeSize* row = nullptr;
        for (const PipeSize& size : PIPE_SIZES)
            if (std::strcmp(size.size, k.size) == 0)
                row = &size;
        ASSERT_NE(row, nullptr) << k.size;
        EXPECT_FLOAT_EQ(row->od, k.od) << k.size;
        EXPECT_FLOAT_EQ(row->walls[k.column], k.wall) << k.size << " column " << k.column;
    }
}

TEST(PipeSchedule, TableIsPhysicallyConsistent)
{
    // Numbered schedules in increasing order of wall.
    const int numbered[] = {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12};
    float previousOD = 0;
    for (int row = 0; row < PIPE_SIZE_COUNT; ++row) {
        const PipeSize& size = PIPE_SIZES[row];
        EXPECT_GT(size.od, previousOD) << "row " << row;
        previousOD = size.od;
        for (float wall : size.walls) {
            // -1 marks a wall that is not made; zero is not allowed.
            EXPECT_TRUE(wall == -1.0f || wall > 0) << "row " << row;
            // A wall of half the diameter would leave no bore. The -1 marker passes this
            // trivially.
            EXPECT_LT(wall, size.od / 2) << "row " << row;
        }
        float previousWall = 0;
        for (int column : numbered) {
            float wall = size.walls[column];
            if (wall < 0)
                continue;
            // Equal neighbours are allowed. A wall that is not made is skipped without touching
            // previousWall, so the comparison reaches across the gap to the last one that is. The
            // columns STD, XS and XXS are left out because they have no schedule number to order
            // by.
            EXPECT_GE(wall, previousWall) << "row " << row << " column " << column;
            previousWall = wall;
        }
        EXPECT_GT(size.walls[STD], 0) << "every size is made in standard weight";
    }
}

}  // namespace
