// Texts handed back into fixed buffers of the caller.
#include "platform/window/internal_window.h"

#include <cstring>

namespace tubrix_platform {

int copyTextToBuffer(const std::string& text, char* buffer, int capacity)
{
    if (!buffer || capacity <= 0)
        return 0;
    std::size_t n = text.size();
    if (n > static_cast<std::size_t>(capacity - 1)) {
        n = static_cast<std::size_t>(capacity - 1);
        // Step back over continuation bytes so no UTF-8 sequence is split.
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

}  // namespace tubrix_platform
