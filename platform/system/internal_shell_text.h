// Text and path helpers of the menu, registry, shell and kernel calls: the
// program may write a backslash where Linux wants '/', and fixed buffers are cut
// without splitting a UTF-8 sequence.
#pragma once

#include <cstddef>
#include <string>

namespace tubrix_platform::shellarea {

// Every backslash becomes a slash.
std::string nativePath(const char* path);
// Copies text into a fixed buffer of `capacity` bytes, cut so no UTF-8
// sequence is split, always terminated. Returns the bytes copied (without
// the terminator); nothing is written when capacity is 0.
std::size_t copyToBuffer(const std::string& text, char* buffer, std::size_t capacity);

}  // namespace tubrix_platform::shellarea
