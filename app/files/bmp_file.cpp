/*
 * Builds a whole BMP file in memory, appending the headers field by field and then the pixel
 * block. put16 and put32 write the low byte first on any host, as the format requires.
 */
#include "app/files/bmp_file.h"

#include <cstdint>

namespace {

void put16(std::string& out, std::uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

std::string bmp_file_bytes(int width, int height, const unsigned char* pixels)
{
    const std::size_t pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::string out;
    out.reserve(BMP_HEADERS_SIZE + pixelBytes);
    // File header.
    out += "BM";
    // The size of the whole file: a 2 x 2 image gives 54 + 16 = 70.
    put32(out, static_cast<std::uint32_t>(BMP_HEADERS_SIZE + pixelBytes));
    put16(out, 0);
    put16(out, 0);
    put32(out, BMP_HEADERS_SIZE);
    // Info header: everything past the bit count is 0.
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, 32);
    // Six zero fields of 4 bytes complete the header: 16 + 24 = 40.
    for (int field = 0; field < 6; ++field)
        put32(out, 0);
    out.append(reinterpret_cast<const char*>(pixels), pixelBytes);
    return out;
}
