// Integer and real values of the pairs of a DXF file.
#include "dxf/dxf_read_values.h"

#include <charconv>
#include <cmath>

namespace {

std::size_t skipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\v' || text[i] == '\f'))
        ++i;
    return i;
}

} // namespace

std::int32_t dxf_parse_int(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Digits beyond the 32-bit range only push the value to its bound.
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value <= std::numeric_limits<std::int32_t>::max())
            value = value * 10 + (text[i] - '0');
    }
    return dxf_clamp_int<std::int32_t>(negative ? -value : value);
}

double dxf_parse_real(std::string_view text)
{
    std::size_t i = skipBlanks(text);
    // from_chars takes no plus sign; the C conversion does.
    if (i + 1 < text.size() && text[i] == '+' && text[i + 1] != '-' && text[i + 1] != '+')
        ++i;
    double value = 0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}
