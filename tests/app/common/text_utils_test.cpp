#include "app/common/text_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <ostream>
#include <string>

namespace {

struct StripCase {
    const char* input;
    const char* expected;
    int result;
};

void PrintTo(const StripCase& c, std::ostream* os)
{
    *os << '"' << c.input << '"';
}

class StripNumber : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripNumber, KeepsTheNumericTail)
{
    const StripCase& c = GetParam();
    char text[64];
    std::strcpy(text, c.input);
    EXPECT_EQ(strip_number(text), c.result) << c.input;
    EXPECT_STREQ(text, c.expected) << c.input;
}

INSTANTIATE_TEST_SUITE_P(Table, StripNumber, ::testing::Values(
    StripCase{"e", "", 1},
    StripCase{"1e", "1e", 0},
    StripCase{"x1e", "1e", 1},
    StripCase{"", "", 0},
    StripCase{"Sch. 40 = 0.154", "0.154", 1},
    StripCase{"NPS 2\" = 2.375", "2.375", 1},
    StripCase{"2.375", "2.375", 0},
    StripCase{"12 mm", "", 1},
    StripCase{"1.5e-3", "1.5e-3", 0},
    StripCase{"1E5", "5", 1},            // only the lower-case e counts
    StripCase{"ee", "e", 1},             // the inner e is followed by a letter
    StripCase{"1ex", "", 1}));

TEST(ParseNumber, ReadsTheNumberAfterALabel)
{
    EXPECT_FLOAT_EQ(parse_float("Sch. 80 = 0.218"), 0.218f);
    EXPECT_EQ(parse_int("Std. Weight = 0.154"), 0);
    EXPECT_EQ(parse_int("2.5"), 2);
    EXPECT_EQ(parse_int("-42"), -42);
    EXPECT_DOUBLE_EQ(parse_double("12 mm"), 0.0);
    EXPECT_DOUBLE_EQ(parse_double("1.5e-3"), 1.5e-3);
    EXPECT_DOUBLE_EQ(parse_double(""), 0.0);
    EXPECT_DOUBLE_EQ(parse_double("abc"), 0.0);
}

TEST(ParseNumber, LeavesItsArgumentAlone)
{
    char text[] = "OD = 4.5";
    EXPECT_DOUBLE_EQ(parse_double(text), 4.5);
    EXPECT_STREQ(text, "OD = 4.5");
}

TEST(ParseNumber, ReadsOnlyTheFirst259Characters)
{
    // The copy is cut at 259 characters, so the number there is what counts.
    std::string text(255, 'x');
    text += "1234";   // characters 255..258
    text += "567";    // beyond the working copy
    EXPECT_EQ(parse_int(text.c_str()), 1234);
}

TEST(ParseNumber, IntegerOverflowSaturates)
{
    EXPECT_EQ(parse_int("99999999999999999999"), INT_MAX);
    EXPECT_EQ(parse_int("-99999999999999999999"), INT_MIN);
    EXPECT_EQ(parse_int("2147483647"), INT_MAX);
    EXPECT_EQ(parse_int("-2147483648"), INT_MIN);
}

TEST(TextToInt, ReadsTheLeadingIntegerOfTheWholeText)
{
    EXPECT_EQ(text_to_int("12.7"), 12);
    EXPECT_EQ(text_to_int("007"), 7);
    EXPECT_EQ(text_to_int(" -3x"), -3);
    EXPECT_EQ(text_to_int("x5"), 0);  // unlike parse_int, no label is skipped
    EXPECT_EQ(text_to_int(""), 0);
    EXPECT_EQ(text_to_int("123456789012"), INT_MAX);
}

TEST(HexToColorref, DecodesEitherCase)
{
    COLORREF expected = 255u | (128u << 8) | (0u << 16);
    EXPECT_EQ(hex_to_colorref("ff8000"), expected);
    EXPECT_EQ(hex_to_colorref("FF8000"), expected);
    EXPECT_EQ(hex_to_colorref("0000ff"), 0xFF0000u);
    EXPECT_EQ(hex_to_colorref("123456"), 0x563412u);
}

TEST(HexToColorref, ShortTextKeepsEveryByteInRange)
{
    // The missing digits decode to negative values; no byte may spill into
    // the next one or above the colour.
    COLORREF colour = hex_to_colorref("ff");
    EXPECT_EQ(colour & 0xFFu, 0xFFu);
    EXPECT_EQ(colour & 0xFF000000u, 0u);
    EXPECT_EQ(hex_to_colorref(""), hex_to_colorref(std::string(6, '\0').c_str()));
}

TEST(IntToPadded, PadsToWidth)
{
    EXPECT_EQ(int_to_padded(7, 3), "007");
    EXPECT_EQ(int_to_padded(1234, 3), "1234");
    EXPECT_EQ(int_to_padded(-7, 4), "00-7");
    EXPECT_EQ(int_to_padded(0, 0), "0");
}

TEST(CopyField, CutsToWidthWithoutSplittingACharacter)
{
    char field[6];
    std::memset(field, 'z', sizeof field);
    copy_field(field, sizeof field, "abcdefgh");
    EXPECT_STREQ(field, "abcde");

    // "abcd" then a two-byte character: it does not fit in 5 bytes whole.
    copy_field(field, sizeof field, "abcd\xC3\xA9");
    EXPECT_STREQ(field, "abcd");
    // A three-byte character starting at byte 3 is dropped whole.
    copy_field(field, sizeof field, "abc\xE2\x82\xAC");
    EXPECT_STREQ(field, "abc");
    copy_field(field, sizeof field, "ab\xE2\x82\xAC");
    EXPECT_STREQ(field, "ab\xE2\x82\xAC");
    copy_field(field, sizeof field, nullptr);
    EXPECT_STREQ(field, "");
}

}  // namespace
