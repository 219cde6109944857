/*
 * Turns backslashes in paths into slashes and copies text into fixed buffers, ending it with a
 * null.
 */
#include "platform/system/internal_shell_text.h"

#include <cstring>

namespace tubrix_platform::shellarea {

std::string nativePath(const char* path)
{
    std::string result = path ? path : "";
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

std::size_t copyToBuffer(const std::string& text, char* buffer, std::size_t capacity)
{
    if (!buffer || capacity == 0)
        return 0;
    std::size_t length = text.size();
    // For "aé" (3 bytes) and capacity 3, length starts at 2, a continuation byte, so it drops to 1
    // and only "a" is copied.
    if (length >= capacity) {
        length = capacity - 1;
        // Step back over continuation bytes so the cut lands on a sequence start.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return length;
}

}  // namespace tubrix_platform::shellarea
