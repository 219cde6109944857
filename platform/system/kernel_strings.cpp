/*
 * Finds a string resource by numeric id and copies it into the caller's buffer.
 */
#include "platform/win_kernel.h"
#include "platform/system/internal_shell_text.h"
#include "platform/resource_registry.h"

using namespace tubrix_platform;

int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int capacity)
{
    // Must precede the WORD cast: it would turn 0x10001 into string 1.
    if (!buffer || capacity <= 0 || id > 0xFFFF)
        return 0;
    auto* text = static_cast<const char*>(
        findResource(instance, ResourceKind::String, MAKEINTRESOURCE(static_cast<WORD>(id))));
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(shellarea::copyToBuffer(text, buffer, static_cast<std::size_t>(capacity)));
}
