// Numbers of a DXF file as the reader takes them: integers with leading
// blanks and anything after the digits ignored, clamped into the field they
// fill; reals in the C notation whatever the locale, with 0 for a value that
// is not a finite number.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

// The leading decimal integer of the text (blanks and a sign allowed), 0
// when there is none, clamped into 32 bits.
std::int32_t dxf_parse_int(std::string_view text);

// The leading real of the text (blanks and a sign allowed); 0 when there is
// none, when it is out of range or when it is not finite ("nan", "inf").
double dxf_parse_real(std::string_view text);

// The value clamped into the range of the field type.
template <typename Field>
Field dxf_clamp_int(std::int64_t value)
{
    constexpr auto lowest = static_cast<std::int64_t>(std::numeric_limits<Field>::min());
    constexpr auto highest = static_cast<std::int64_t>(std::numeric_limits<Field>::max());
    return static_cast<Field>(value < lowest ? lowest : value > highest ? highest : value);
}
