// Numbers of a file: integers clamped into their fields instead of
// overflowing, reals in the C notation with 0 for what is not a finite number.
#include "dxf/dxf_read_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(DxfReadValues, IntegersReadTheLeadingNumberAndClampIt)
{
    // Reading stops at the first character that cannot continue the number: "1.9" gives 1, and "-
    // 3" gives 0 because a blank follows the sign. The lowest value is spelled as a subtraction
    // since 2147483648 does not fit a 32-bit int.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"62", 62},          {"  -7", -7},       {"+5", 5},
        {"12abc", 12},       {"abc", 0},         {"", 0},
        {"- 3", 0},          {"\t70", 70},       {"2147483647", 2147483647},
        {"2147483648", 2147483647},              {"-2147483649", -2147483647 - 1},
        {"99999999999999999999999", 2147483647}, {"1.9", 1},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(dxf_parse_int(text), value) << '"' << text << '"';
}

TEST(DxfReadValues, FieldsTakeTheNearestValueTheyHold)
{
    // An unsigned field turns a negative number into 0; -7 must not wrap round to 65529.
    EXPECT_EQ(dxf_clamp_int<std::uint8_t>(300), 255);
    EXPECT_EQ(dxf_clamp_int<std::uint8_t>(-1), 0);
    EXPECT_EQ(dxf_clamp_int<std::int16_t>(40000), 32767);
    EXPECT_EQ(dxf_clamp_int<std::int16_t>(-40000), -32768);
    EXPECT_EQ(dxf_clamp_int<std::int16_t>(-7), -7);
    EXPECT_EQ(dxf_clamp_int<std::uint16_t>(-7), 0);
}

TEST(DxfReadValues, RealsInTheCNotationAndZeroForTheRest)
{
    // A comma ends the number, so "1,5" is 1. Values beyond the range of a double, such as 1e999,
    // become 0 rather than infinity, and a second sign leaves no number to read.
    const std::pair<const char*, double> cases[] = {
        {"1.500000", 1.5}, {"-0.5", -0.5}, {"  2.25", 2.25}, {"+3", 3},   {".5", 0.5},
        {"1e3", 1000},     {"7.5xyz", 7.5}, {"", 0},         {"x", 0},   {"1,5", 1},
        {"nan", 0},        {"-inf", 0},     {"inf", 0},      {"1e999", 0}, {"-1e999", 0},
        {"++1", 0},        {"+-1", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(dxf_parse_real(text), value) << '"' << text << '"';
}

} // namespace
