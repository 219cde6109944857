#include "model3d/colour_setting.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourSetting, SixDigitsOfEitherCaseGiveAnOpaqueColour)
{
    const struct {
        const char* text;
        unsigned argb;
    } rows[] = {
        {"d010f0", 0xFFD010F0u}, {"D010F0", 0xFFD010F0u}, {"000000", 0xFF000000u},
        {"ffffff", 0xFFFFFFFFu}, {"0050e0", 0xFF0050E0u}, {"909030", 0xFF909030u},
        {"123456789", 0xFF123456u},  // digits past the sixth are not read
    };
    for (const auto& r : rows)
        EXPECT_EQ(static_cast<unsigned>(model3d_parsecolor(r.text)), r.argb) << r.text;
}

TEST(ColourSetting, NoSettingIsTransparentBlack)
{
    EXPECT_EQ(model3d_parsecolor(nullptr), 0);
}

// Short or non-hexadecimal texts read as the template pens read them: the
// terminator and other characters give digit values of their own (the
// terminator -48, '-' -3, 'g' 16, 'z' 35), and each byte is masked by itself,
// so alpha stays 0xFF and nothing spills into the next byte.
TEST(ColourSetting, ShortAndNonHexTextsReadByteByByte)
{
    const struct {
        const char* text;
        unsigned argb;
    } rows[] = {
        {"", 0xFFD0D0D0u},        // 16 * -48 - 48 = -816, masked 0xD0
        {"d0", 0xFFD0D0D0u},      // the two missing pairs as above
        {"12", 0xFF12D0D0u},
        {"12345", 0xFF123420u},   // 16 * 5 - 48 = 32
        {"-10000", 0xFFD10000u},  // 16 * -3 + 1 = -47, masked 0xD1
        {"gg0000", 0xFF100000u},  // 16 * 16 + 16 = 272, masked 0x10
        {"zz0000", 0xFF530000u},  // 16 * 35 + 35 = 595, masked 0x53
    };
    for (const auto& r : rows)
        EXPECT_EQ(static_cast<unsigned>(model3d_parsecolor(r.text)), r.argb) << '"' << r.text << '"';
}

// A text ends at its terminator whatever follows it in memory.
TEST(ColourSetting, NeverReadsPastTheTextsEnd)
{
    const char buffer[8] = {'1', '2', '\0', 'f', 'f', 'f', 'f', 'f'};
    EXPECT_EQ(model3d_parsecolor(buffer), model3d_parsecolor("12"));
    const char* oneByte = new char[1]{'\0'};  // nothing readable past it
    EXPECT_EQ(static_cast<unsigned>(model3d_parsecolor(oneByte)), 0xFFD0D0D0u);
    delete[] oneByte;
}

}  // namespace
