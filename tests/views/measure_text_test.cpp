// The status text of the pointer and of a measurement on a template tab,
// with its significant digits, and the pan and zoom steps of a drag.
#include "views/measure_text.h"

#include <gtest/gtest.h>

namespace {

TEST(MeasureText, DigitsFollowTheSizeAndTheUnits)
{
    struct Case {
        float v;
        bool mm;
        int digits;
    } cases[] = {
        {12.3456f, false, 3}, {12.3456f, true, 4}, {0.0004f, false, 3}, {0.0004f, true, 3},
        {1000.0f, false, 5},  {1000.0f, true, 6},  {-250.5f, true, 5},  {0.5f, true, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(measure_digits(c.v, c.mm), c.digits) << c.v << (c.mm ? " mm" : " in");
}

TEST(MeasureText, StatusTexts)
{
    struct Case {
        bool measuring;
        float a, b;
        bool mm;
        const char* text;
    } cases[] = {
        {true, 12.3456f, 0.0004f, false, "2D M w:12.3 l:0 d:12.3"},
        {true, 12.3456f, 0.0004f, true, "2D M w:12.35 l:0 d:12.35"},
        {true, 3, -4, false, "2D M w:3 l:-4 d:5"},
        {true, 1000, 0, false, "2D M w:1000 l:0 d:1000"},
        {false, 1234.5678f, -0.25f, true, "2D w:1234.57 l:-0.25"},
        {false, -7.25f, 0.0001f, false, "2D w:-7.25 l:0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(measure_statustext(c.measuring, c.a, c.b, c.mm), c.text);
}

TEST(MeasureText, APanAcrossTheWholeWidthMovesTenThousandHeldAtTheEnds)
{
    EXPECT_EQ(view_panstep(5000, 800, 800), 0);
    EXPECT_EQ(view_panstep(5000, -800, 800), 10000);
    EXPECT_EQ(view_panstep(5000, 80, 800), 4000);
    EXPECT_EQ(view_panstep(5000, 3, 7), 715);  // 10000 * 3 / 7 truncated
    EXPECT_EQ(view_panstep(4321, 50, 0), 4321) << "a window without width pans nothing";
}

TEST(MeasureText, ZoomCarryGathersPartStepsUntilAWholeOne)
{
    int zoom = 500;
    float carry = 0;
    // A window 5000 pixels high: each pixel is 0.4 of a zoom unit.
    EXPECT_FALSE(view_zoomstep(&zoom, &carry, 1, 5000));
    EXPECT_FALSE(view_zoomstep(&zoom, &carry, 1, 5000));
    EXPECT_EQ(zoom, 500);
    EXPECT_TRUE(view_zoomstep(&zoom, &carry, 1, 5000));
    EXPECT_EQ(zoom, 501);
    EXPECT_NEAR(carry, 0.2f, 1e-5);
    // A whole window height down zooms from fully in to fully out.
    zoom = 0;
    carry = 0;
    EXPECT_TRUE(view_zoomstep(&zoom, &carry, 400, 400));
    EXPECT_EQ(zoom, 1000);
    EXPECT_TRUE(view_zoomstep(&zoom, &carry, -100, 400));
    EXPECT_EQ(zoom, 500);
    EXPECT_TRUE(view_zoomstep(&zoom, &carry, 400, 400));
    EXPECT_EQ(zoom, 1000) << "held at 1000";
    EXPECT_FALSE(view_zoomstep(&zoom, &carry, 40, 0)) << "a window without height zooms nothing";
    EXPECT_EQ(zoom, 1000);
}

}  // namespace
