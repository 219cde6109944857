// Text conversions between the drawing and the file, and TEXT control sequences.
#include "dxf/dxf_text.h"

#include <cstdint>

namespace {

// Decodes one UTF-8 character at text[pos]; answers its length in bytes, or 0
// for a byte that does not begin a well-formed character.
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& out)
{
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparison with 0x80.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    std::size_t length;
    char32_t value;
    // The smallest code point that needs this many bytes, used to refuse overlong forms.
    char32_t least;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        // A continuation byte, or a lead byte of 0xF8 and above, cannot begin a character.
        return 0;
    }
    // Checked before the loop so that a character cut off at the end of the text is refused
    // without reading past it.
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 98 starts with 3, then (3 << 6) | 0x18 gives
        // 0xD8.
        value = (value << 6) | (byte(pos + i) & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0, below 0x80), values past the end of Unicode, and
    // surrogates.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    out = value;
    return length;
}

// Windows-1252 bytes 0x80 to 0x9F; 0 marks the five bytes it leaves unused.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toCp1252(char32_t c)
{
    // Code points 0x80 to 0x9F are control characters in Unicode but printable in Windows-1252.
    // Cast straight to a byte, U+0080 would turn into the euro sign.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return ' ';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Only values above 0xFF get here, so the zero entries never match. U+2019 is found at i = 18
    // and becomes byte 0x92.
    for (int i = 0; i < 32; ++i) {
        if (cp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

void dxf_cut_utf8(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return;
    // text[end] is the first byte to be dropped, and it exists because the text is longer than
    // maxBytes. Cutting 61 C3 98 to two bytes finds the continuation byte 98, steps back to C3 and
    // keeps only 61.
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the start of the character cut in two.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

std::size_t dxf_char_count(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        char32_t c;
        const std::size_t length = decodeUtf8(text, pos, c);
        // Moving on by one after a bad byte keeps the loop from standing still.
        pos += length ? length : 1;
    }
    return count;
}

// Steps through the text exactly as dxf_char_count does and adds one byte per step, so the
// result's length equals that count.
std::string dxf_file_text(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c;
        const std::size_t length = decodeUtf8(text, pos, c);
        if (length == 0) {
            out += '?';
            ++pos;
        } else {
            out += toCp1252(c);
            pos += length;
        }
    }
    return out;
}

namespace {

// Three bytes are enough because the caller passes single bytes or char16_t table entries; larger
// code points have no branch here. 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string dxf_store_text(std::string_view fileText)
{
    std::string out;
    out.reserve(fileText.size());
    for (const char byte : fileText) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80 || b >= 0xA0) {
            appendUtf8(out, b); // Windows-1252 agrees with Unicode here
        } else {
            const char16_t c = cp1252High[b - 0x80];
            // Without the replacement, an unused byte would put a NUL into the text.
            appendUtf8(out, c ? c : u'?');
        }
    }
    return out;
}

// The cut comes after decoding because maxBytes counts UTF-8 bytes, and one file byte can grow to
// three.
std::string dxf_read_text(std::string_view fileText, std::size_t maxBytes)
{
    std::string text = dxf_store_text(fileText);
    dxf_cut_utf8(text, maxBytes);
    return text;
}

int dxftext_expand(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A sequence needs its third character, so a trailing "%%" is copied as two ordinary
        // characters.
        if (text[i] != '%' || i + 2 >= text.size() || text[i + 1] != '%') {
            out += text[i];
            continue;
        }
        const char code = text[i + 2];
        switch (code) {
        case 'c': case 'C': out += "\xC3\x98"; break; // diameter sign
        case 'd': case 'D': out += "\xC2\xB0"; break; // degree sign
        case 'p': case 'P': out += "\xC2\xB1"; break; // plus-minus sign
        case 'o': case 'O': case 'u': case 'U': break; // overline and underline switches
        default: out += code; break; // "%%%" among them
        }
        // Together with the loop's own step this passes all three characters, and the output is
        // not scanned again: "%%%%d" gives '%' and then the plain "%d", not a degree sign.
        i += 2;
    }
    return static_cast<int>(out.size());
}
