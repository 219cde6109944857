// Colour settings read as scene colours.
#include "model3d/colour_setting.h"

namespace {

// One hexadecimal digit's value; other characters give other, possibly
// negative, values that the byte mask below keeps in their byte.
int hexDigit(char c)
{
    int code = static_cast<unsigned char>(c);
    if (code > 0x60)
        code -= 0x20;
    if (code > '9')
        code -= 7;
    return code - '0';
}

}  // namespace

int model3d_parsecolor(const char* setting)
{
    if (!setting)
        return 0;
    char digits[6] = {};
    for (int i = 0; i < 6 && setting[i] != '\0'; ++i)
        digits[i] = setting[i];
    unsigned rgb = 0;
    for (int byte = 0; byte < 3; ++byte) {
        const int value = 16 * hexDigit(digits[2 * byte]) + hexDigit(digits[2 * byte + 1]);
        rgb = rgb << 8 | static_cast<unsigned>(value & 0xFF);
    }
    return static_cast<int>(0xFF000000u | rgb);
}
