// LoadLibraryA and friends on dlopen. Each successful load gets its own
// instance handle (never reused), which is also the key of the resources the
// library registers through its resource export.
#include "platform/module_resources.h"
#include "platform/win_kernel.h"
#include "platform/system/internal_libraries.h"
#include "platform/system/internal_shell_text.h"

#include <dlfcn.h>

#include <map>
#include <string>

using namespace tubrix_platform;

namespace {
struct LoadedLibrary {
    void* dl = nullptr;
    std::string path;
};

// Library handles are counted apart from those of files and searches, so they are looked up only
// here.
struct Libraries {
    std::uintptr_t next = 0x70000000;
    std::map<std::uintptr_t, LoadedLibrary> loaded;
};

Libraries& libraries()
{
    static Libraries table;
    return table;
}

// The pointer leads into the map and is good until FreeLibrary erases that entry.
LoadedLibrary* findLibrary(HMODULE module)
{
    auto& loaded = libraries().loaded;
    auto it = loaded.find(reinterpret_cast<std::uintptr_t>(module));
    return it == loaded.end() ? nullptr : &it->second;
}

// Passed to a library as a callback. The kind arrives as a plain int, so its range is checked
// before the cast to ResourceKind; an entry that fails a check is dropped silently.
void registerFromLibrary(HINSTANCE instance, int kind, LPCSTR nameOrOrdinal, const void* data)
{
    if (!nameOrOrdinal || !data || kind < 0 || kind > static_cast<int>(ResourceKind::Icon))
        return;
    registerResource(instance, static_cast<ResourceKind>(kind), ResourceId::of(nameOrOrdinal), data);
}
}  // namespace

HMODULE LoadLibraryA(LPCSTR path)
{
    std::string native = shellarea::nativePath(path);
    // Only absolute paths are accepted, because dlopen looks up a bare name in the system's
    // library folders.
    if (native.empty() || native.front() != '/') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // RTLD_NOW makes a library with unresolved functions fail here rather than at a later call;
    // RTLD_LOCAL keeps its symbols from resolving those of libraries loaded afterwards.
    void* dl = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    Libraries& table = libraries();
    // Loading the same file twice gives two handles, while dlopen counts the references, so each
    // needs its own FreeLibrary.
    std::uintptr_t id = table.next;
    table.next += 0x10;
    table.loaded[id] = LoadedLibrary{dl, native};
    HMODULE module = reinterpret_cast<HMODULE>(id);
    // The export is optional. It runs after the entry is in the table, so the handle it receives
    // can already be looked up.
    if (auto exported = reinterpret_cast<TubrixResourceExport>(dlsym(dl, TUBRIX_RESOURCE_EXPORT)))
        exported(module, &registerFromLibrary);
    return module;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    LoadedLibrary* library = findLibrary(module);
    // An ordinal is a small number in place of a pointer and must not reach dlsym as a string; it
    // is reported as a procedure not found.
    if (!library || !name || IS_INTRESOURCE(name)) {
        SetLastError(library ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* symbol = dlsym(library->dl, name);
    if (!symbol) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module)
{
    LoadedLibrary* library = findLibrary(module);
    if (!library) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The resource tables live in the library: forget them before it goes.
    unregisterInstance(module);
    dlclose(library->dl);
    // Erased last, since library points into this entry and dlclose still needs its dl.
    libraries().loaded.erase(reinterpret_cast<std::uintptr_t>(module));
    return TRUE;
}

namespace tubrix_platform::shellarea {
std::string libraryPath(HMODULE module)
{
    // Returns a copy, which stays valid after the library is freed.
    LoadedLibrary* library = findLibrary(module);
    return library ? library->path : std::string();
}
}  // namespace tubrix_platform::shellarea
