// Numbers read from the end of control and parameter texts, colour
// settings, padded integers, UTF-8 character counts and fixed-width text
// fields.
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <string>

// Keeps the numeric tail of text (digits, '.', '-', '+', and a lower-case 'e'
// that ends the text or stands before a sign or digit), so a label in front of
// a number ("Sch. 40 = 0.154") drops away. Returns 1 when text was changed.
int strip_number(char* text);

// The number at the end of text; 0 when there is none. text is not changed.
double parse_double(const char* text);
float parse_float(const char* text);
int parse_int(const char* text);

// The C library's atoi reading (blanks, optional sign, digits up to the first
// other character) of the whole text, saturating instead of overflowing.
int text_to_int(const char* text);

// Colour setting "RRGGBB" (either case) as a COLORREF (red in the low byte).
COLORREF hex_to_colorref(const char* text);

// Decimal text of value with zeros in front up to width characters
// (before the minus sign of a negative value).
std::string int_to_padded(int value, int width);

// The characters of a UTF-8 text: its bytes that begin one.
std::size_t utf8_length(const std::string& text);
// The first count characters of a UTF-8 text (all of a shorter one).
std::string utf8_prefix(const std::string& text, std::size_t count);

// Copies source into a fixed field of fieldSize bytes: at most fieldSize - 1
// bytes, never ending inside a UTF-8 sequence, always terminated.
void copy_field(char* field, std::size_t fieldSize, const char* source);
