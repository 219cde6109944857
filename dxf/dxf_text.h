// Texts between the drawing (UTF-8) and the file (Windows-1252, one byte a
// character, which is what readers of this DXF version assume), and the
// control sequences of TEXT values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Cuts the text to at most maxBytes bytes without splitting a character.
void dxf_cut_utf8(std::string& text, std::size_t maxBytes);

// The number of characters of a UTF-8 text (a stray byte counts as one).
std::size_t dxf_char_count(std::string_view text);

// The text as written into the file: every control character (CR and LF
// among them) becomes a blank so a value can never break the line pairs, and
// a character that Windows-1252 cannot hold, or a byte that is not UTF-8,
// becomes '?'.
std::string dxf_file_text(std::string_view text);

// The inverse of dxf_file_text: the file's Windows-1252 bytes as UTF-8. The
// five bytes that Windows-1252 leaves unused become '?'.
std::string dxf_store_text(std::string_view fileText);

// A value read from a file as the store keeps it: decoded, then cut to the
// field's width without splitting a character.
std::string dxf_read_text(std::string_view fileText, std::size_t maxBytes);

// Replaces the control sequences of a TEXT value: "%%%" by '%', "%%c",
// "%%d" and "%%p" (either case) by the diameter, degree and plus-minus signs
// (as UTF-8), "%%o" and "%%u" by nothing, and "%%" before any other character
// by that character. A trailing "%%" stays. The output is never longer than
// the input; answers its length.
int dxftext_expand(std::string_view text, std::string& out);
