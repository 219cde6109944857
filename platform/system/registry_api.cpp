// The Reg* calls on the process's store. An open key is a handle naming a
// hive and a path (never reused); each call looks the key up anew, so a key
// deleted behind an open handle answers ERROR_KEY_DELETED.
#include "platform/win_registry.h"
#include "platform/system/internal_registry_store.h"

#include <cstring>
#include <map>

using namespace tubrix_platform::shellarea;

namespace {
// Holds a path rather than a RegistryKey pointer, so deleting the key cannot leave a dangling
// pointer here. The access mask is stored as the caller asked for it and tested later by
// keyWithAccess.
struct OpenKey {
    Hive hive;
    std::vector<std::string> levels;
    REGSAM access;
};

struct OpenKeys {
    std::uintptr_t next = 0x30000;
    std::map<std::uintptr_t, OpenKey> live;
};

OpenKeys& openKeys()
{
    static OpenKeys table;
    return table;
}

// The hive and path a handle (predefined or opened) stands for.
bool resolve(HKEY key, OpenKey& out)
{
    // Predefined keys have no entry in the table: they resolve to an empty path, the root of the
    // hive, with full access.
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER) {
        out = OpenKey{key == HKEY_CLASSES_ROOT ? Hive::ClassesRoot : Hive::CurrentUser, {}, KEY_ALL_ACCESS};
        return true;
    }
    auto& live = openKeys().live;
    auto it = live.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == live.end())
        return false;
    out = it->second;
    return true;
}

HKEY addOpenKey(OpenKey key)
{
    OpenKeys& table = openKeys();
    std::uintptr_t id = table.next;
    table.next += 4;
    table.live.emplace(id, std::move(key));
    return reinterpret_cast<HKEY>(id);
}

// A null or empty subKey gives the base path itself. Otherwise its levels are appended: base
// {"Software"} with "A\B" gives {"Software", "A", "B"}.
std::vector<std::string> joined(const std::vector<std::string>& base, LPCSTR subKey)
{
    std::vector<std::string> levels = base;
    if (subKey)
        for (std::string& level : keyLevels(subKey))
            levels.push_back(std::move(level));
    return levels;
}

// A null name and "" mean the same value. Folding gives the upper-case form under which the values
// map is keyed, so lookups ignore case.
std::string valueName(LPCSTR name)
{
    return foldedName(name ? name : "");
}

// Looks up the key behind a handle; `error` tells why when there is none.
RegistryKey* keyOf(HKEY handle, OpenKey& open, LONG& error)
{
    if (!resolve(handle, open)) {
        error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    RegistryKey* key = RegistryStore::current().find(open.hive, open.levels);
    error = key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
    return key;
}

// The key behind a handle opened with the `needed` access right; without that
// right null and ERROR_ACCESS_DENIED, otherwise as keyOf.
RegistryKey* keyWithAccess(HKEY handle, REGSAM needed, LONG& error, OpenKey& open)
{
    RegistryKey* key = keyOf(handle, open, error);
    // This runs after the lookup, so a deleted key answers ERROR_KEY_DELETED even when the right
    // is lacking too. One shared bit is enough to pass, so pass a single right in `needed`.
    if (key && !(open.access & needed)) {
        error = ERROR_ACCESS_DENIED;
        return nullptr;
    }
    return key;
}
RegistryKey* keyWithAccess(HKEY handle, REGSAM needed, LONG& error)
{
    OpenKey open;
    return keyWithAccess(handle, needed, error, open);
}

// Tells the user what the store found wrong with its file, once, after the
// call has done its work.
struct TellUserAfterwards {
    // Each call declares this object first, so it is destroyed last, after the return value has
    // been computed, on early error returns as well.
    ~TellUserAfterwards() { RegistryStore::current().tellUser(); }
};
}  // namespace

LONG RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, void*, PHKEY result,
                     LPDWORD disposition)
{
    TellUserAfterwards tell;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey base;
    LONG error;
    // The base key must still exist: creating below a deleted open key fails here instead of
    // bringing its path back.
    if (!keyOf(key, base, error))
        return error;
    std::vector<std::string> levels = joined(base.levels, subKey);
    bool created = false;
    if (!RegistryStore::current().create(base.hive, levels, created))
        return ERROR_INVALID_PARAMETER;  // a name or a depth beyond the limits
    // Optional for the caller, and written only once creation has succeeded.
    if (disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = addOpenKey(OpenKey{base.hive, std::move(levels), access});
    return ERROR_SUCCESS;
}

LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result)
{
    TellUserAfterwards tell;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    OpenKey base;
    LONG error;
    if (!keyOf(key, base, error))
        return error;
    std::vector<std::string> levels = joined(base.levels, subKey);
    // Unlike RegCreateKeyExA, a missing key is an error here and nothing is added to the store.
    if (!RegistryStore::current().find(base.hive, levels))
        return ERROR_FILE_NOT_FOUND;
    *result = addOpenKey(OpenKey{base.hive, std::move(levels), access});
    return ERROR_SUCCESS;
}

// With null data this is a size query. Type and size are reported even when the buffer is too
// small: a 10-byte value with *size 4 sets *size to 10, returns ERROR_MORE_DATA and leaves data
// untouched.
LONG RegQueryValueExA(HKEY handle, LPCSTR name, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    TellUserAfterwards tell;
    LONG error;
    RegistryKey* key = keyWithAccess(handle, KEY_QUERY_VALUE, error);
    if (!key)
        return error;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    auto it = key->values.find(valueName(name));
    if (it == key->values.end())
        return ERROR_FILE_NOT_FOUND;
    const RegistryValue& value = it->second;
    if (type)
        *type = value.type;
    DWORD needed = static_cast<DWORD>(value.data.size());
    if (!size)
        return ERROR_SUCCESS;
    // The capacity must be read before *size is overwritten with the needed length.
    DWORD capacity = *size;
    *size = needed;
    if (!data)
        return ERROR_SUCCESS;
    if (needed > capacity)
        return ERROR_MORE_DATA;
    if (needed > 0)
        std::memcpy(data, value.data.data(), needed);
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY handle, LPCSTR name, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    TellUserAfterwards tell;
    LONG error;
    OpenKey open;
    // The key pointer serves only as an existence and access check; the change itself goes through
    // the store by hive and path.
    if (!keyWithAccess(handle, KEY_SET_VALUE, error, open))
        return error;
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    RegistryValue value;
    value.name = name ? name : "";
    value.type = type;
    // The limits are checked before the data is copied, so an oversized value costs no allocation.
    if (!valueWithinLimits(value.name, size))
        return ERROR_INVALID_PARAMETER;
    if (size > 0)
        value.data.assign(data, data + size);
    RegistryStore::current().setValue(open.hive, open.levels, std::move(value));
    return ERROR_SUCCESS;
}

LONG RegDeleteValueA(HKEY handle, LPCSTR name)
{
    TellUserAfterwards tell;
    LONG error;
    OpenKey open;
    if (!keyWithAccess(handle, KEY_SET_VALUE, error, open))
        return error;
    return RegistryStore::current().deleteValue(open.hive, open.levels, name ? name : "");
}

LONG RegDeleteKeyA(HKEY handle, LPCSTR subKey)
{
    TellUserAfterwards tell;
    OpenKey open;
    LONG error;
    if (!keyOf(handle, open, error))
        return error;
    // An empty subKey, or one made only of backslashes, would join to the open key's own path and
    // delete that key, so it is refused.
    if (keyLevels(subKey ? subKey : "").empty())
        return ERROR_INVALID_PARAMETER;
    return RegistryStore::current().deleteKey(open.hive, joined(open.levels, subKey));
}

LONG RegCloseKey(HKEY key)
{
    // Predefined handles are not in the table; closing them succeeds and changes nothing.
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    // Erase returns 0 for an unknown id, so closing the same handle twice gives
    // ERROR_INVALID_HANDLE the second time.
    return openKeys().live.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
