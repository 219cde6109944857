#include "app/common/text_utils.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

bool isNumericChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

// Only a lower-case 'e' at the very end or before a sign or digit counts as
// part of a number's exponent.
bool belongsToNumber(const char* text, std::size_t i, std::size_t length)
{
    char c = text[i];
    if (isNumericChar(c))
        return true;
    if (c != 'e')
        return false;
    if (i + 1 == length)
        return true;
    char next = text[i + 1];
    return next == '+' || next == '-' || (next >= '0' && next <= '9');
}

// The stripped copy every parse works on: at most 259 characters.
struct NumberBuffer {
    char text[260];
    explicit NumberBuffer(const char* source)
    {
        // The text up to its end or the buffer's, without filling the rest:
        // numbers are read per point.
        if (!source)
            source = "";
        const std::size_t n = strnlen(source, sizeof text - 1);
        std::memcpy(text, source, n);
        text[n] = '\0';
        strip_number(text);
    }
};

}  // namespace

int text_to_int(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

namespace {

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

int strip_number(char* text)
{
    std::size_t length = std::strlen(text);
    if (length == 1 && text[0] == 'e') {
        text[0] = '\0';
        return 1;
    }
    for (std::size_t i = length; i-- > 0;) {
        if (!belongsToNumber(text, i, length)) {
            std::memmove(text, text + i + 1, length - i);  // tail and its terminator
            return 1;
        }
    }
    return 0;
}

double parse_double(const char* text)
{
    NumberBuffer number(text);
    return std::atof(number.text);
}

float parse_float(const char* text)
{
    return static_cast<float>(parse_double(text));
}

int parse_int(const char* text)
{
    NumberBuffer number(text);
    return text_to_int(number.text);
}

COLORREF hex_to_colorref(const char* text)
{
    char digits[6] = {};
    for (int i = 0; i < 6 && text[i] != '\0'; ++i)
        digits[i] = text[i];
    // A text that is not hexadecimal gives odd digit values, some negative;
    // each byte is masked so no sign bits spill into the other colours.
    COLORREF colour = 0;
    for (int byte = 0; byte < 3; ++byte) {
        int value = 16 * hexDigit(digits[2 * byte]) + hexDigit(digits[2 * byte + 1]);
        colour |= static_cast<COLORREF>(value & 0xFF) << (8 * byte);
    }
    return colour;
}

std::string int_to_padded(int value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
}

void copy_field(char* field, std::size_t fieldSize, const char* source)
{
    if (fieldSize == 0)
        return;
    if (!source)
        source = "";
    std::size_t length = std::strlen(source);
    if (length >= fieldSize) {
        length = fieldSize - 1;
        // Step back over continuation bytes so the cut falls between characters.
        std::size_t cut = length;
        while (cut > 0 && (static_cast<unsigned char>(source[cut]) & 0xC0) == 0x80)
            --cut;
        length = cut;
    }
    std::memmove(field, source, length);
    field[length] = '\0';
}

namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::size_t utf8_length(const std::string& text)
{
    std::size_t count = 0;
    for (char byte : text)
        count += continuesCharacter(byte) ? 0 : 1;
    return count;
}

std::string utf8_prefix(const std::string& text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t started = 0; end < text.size(); ++end) {
        if (!continuesCharacter(text[end]) && started++ == count)
            break;
    }
    return text.substr(0, end);
}
