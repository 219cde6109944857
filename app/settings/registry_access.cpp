/*
 * Each call opens its section key, does one operation and closes the key again, so no handle or
 * state is kept between calls. Reading asks for query access and falls back to the default text;
 * writing and deleting go through createSection and end quietly when it gives no key.
 */
#include "app/settings/registry_access.h"

#include "app/common/product_identity.h"
#include "app/common/text_utils.h"
#include "platform/win.h"

#include <cstring>
#include <string>

namespace {

std::string sectionKey(const char* section)
{
    return std::string("Software\\") + productName + "\\" + (section ? section : "");
}

// Opens the section or makes it when missing, so even a deletion can leave a new, empty section.
// The caller closes the key; null means there is none to close.
HKEY createSection(const char* section)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, sectionKey(section).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

}  // namespace

void reg_read(const char* section, const char* name, const char* defaultText, char* buffer, std::size_t capacity)
{
    if (!buffer || capacity == 0)
        return;
    auto useDefault = [&] { copy_field(buffer, capacity, defaultText ? defaultText : ""); };
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sectionKey(section).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        useDefault();
        return;
    }
    // Goes in as the room in the buffer and comes back as the bytes stored: "60" with its
    // terminator gives 3, without it 2, and then buffer[2] is set below.
    DWORD size = static_cast<DWORD>(capacity);
    DWORD type = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS) {
        useDefault();
    } else if (size == 0 || buffer[size - 1] != '\0') {
        // Stored without its terminator: add one when there is room.
        if (size < capacity)
            buffer[size] = '\0';
        else
            useDefault();
    }
    RegCloseKey(key);
}

void reg_write(const char* section, const char* name, const char* text)
{
    HKEY key = createSection(section);
    if (!key)
        return;
    if (!text)
        text = "";
    // The length counts the terminator, which reg_read looks for in the last byte.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
}

void reg_deletekey(const char* section, const char* subkey)
{
    HKEY key = createSection(section);
    if (!key)
        return;
    RegDeleteKeyA(key, subkey);
    RegCloseKey(key);
}

void reg_deletevalue(const char* section, const char* name)
{
    HKEY key = createSection(section);
    if (!key)
        return;
    RegDeleteValueA(key, name);
    RegCloseKey(key);
}
