// The bytes of an uncompressed 32-bit BMP file: 14-byte file header, 40-byte
// info header, then the rows bottom row first, each pixel blue, green, red
// and an unused byte.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t BMP_HEADERS_SIZE = 54;

// pixels holds height rows of width * 4 bytes, bottom row first.
std::string bmp_file_bytes(int width, int height, const unsigned char* pixels);
