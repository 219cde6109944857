// Texts between the drawing (UTF-8) and the file (Windows-1252, one byte a
// character, which is what readers of this DXF version assume).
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
