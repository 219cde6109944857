/*
 * Keeps the files and point of each drop under a handle until DragFinish, along with the set of
 * windows that accept files. A drop stored by makeDrop is read back through DragQueryFileA and
 * DragQueryPoint with that handle. Handles are numbers looked up in a table, not pointers, so an
 * unknown or finished one finds nothing.
 */
#include "platform/system/internal_shell_drop.h"
#include "platform/system/internal_shell_text.h"

#include <map>
#include <set>

namespace tubrix_platform::shellarea {

namespace {
struct Drop {
    std::vector<std::string> paths;
    POINT point{};
};

struct Drops {
    std::uintptr_t next = 0x40000;
    std::map<std::uintptr_t, Drop> live;
    std::set<HWND> accepting;
};

Drops& drops()
{
    static Drops table;
    return table;
}

Drop* findDrop(HDROP drop)
{
    auto& live = drops().live;
    auto it = live.find(reinterpret_cast<std::uintptr_t>(drop));
    return it == live.end() ? nullptr : &it->second;
}
}  // namespace

HDROP makeDrop(std::vector<std::string> paths, POINT point)
{
    Drops& table = drops();
    std::uintptr_t id = table.next;
    // Ids only go up, so a finished drop's handle does not come to mean a later drop.
    table.next += 4;
    table.live[id] = Drop{std::move(paths), point};
    return reinterpret_cast<HDROP>(id);
}

bool acceptsFiles(HWND window)
{
    return window && drops().accepting.count(window) > 0;
}

void setAcceptsFiles(HWND window, bool accept)
{
    if (accept)
        drops().accepting.insert(window);
    else
        drops().accepting.erase(window);
}

}  // namespace tubrix_platform::shellarea

using namespace tubrix_platform::shellarea;

UINT DragQueryFileA(HDROP handle, UINT index, LPSTR buffer, UINT capacity)
{
    Drop* drop = findDrop(handle);
    if (!drop)
        return 0;
    // This index asks for the number of files.
    if (index == 0xFFFFFFFFu)
        return static_cast<UINT>(drop->paths.size());
    if (index >= drop->paths.size()) {
        if (buffer && capacity > 0)
            buffer[0] = '\0';
        return 0;
    }
    const std::string& path = drop->paths[index];
    // The length leaves out the final NUL, so a caller needs one byte more for its buffer.
    if (!buffer)
        return static_cast<UINT>(path.size());
    return static_cast<UINT>(copyToBuffer(path, buffer, capacity));
}

BOOL DragQueryPoint(HDROP handle, POINT* point)
{
    Drop* drop = findDrop(handle);
    if (!drop || !point)
        return FALSE;
    *point = drop->point;
    return TRUE;
}

void DragFinish(HDROP handle)
{
    drops().live.erase(reinterpret_cast<std::uintptr_t>(handle));
}
