#include "platform/wintypes.h"

#include <gtest/gtest.h>

// Message parameters carry pointers and packed 16-bit halves side by side.
TEST(WinTypes, ParametersHoldPointersAndPackedWords)
{
    int value = 7;
    WPARAM w = reinterpret_cast<WPARAM>(&value);
    EXPECT_EQ(*reinterpret_cast<int*>(w), 7);

    WPARAM packed = MAKEWPARAM(2100, 1);
    EXPECT_EQ(LOWORD(packed), 2100);
    EXPECT_EQ(HIWORD(packed), 1);
    // A signed delta survives the round trip through HIWORD.
    EXPECT_EQ(static_cast<short>(HIWORD(MAKEWPARAM(0, static_cast<WORD>(-120)))), -120);
}
