/*
 * Fills, searches and empties the shared module table, which holds moduleCount owned records
 * followed by a null. Registration puts in the built-in records first and then scans the modules
 * folder, so a library can replace a built-in class by using the same class name. Library records
 * are collected before the table is touched, then either take over a slot or go at the end.
 * Lookups compare class names, case included.
 */
#include "shell/catalog/module_registry.h"

#include "shell/catalog/builtin_modules.h"
#include "app/host/module_folder.h"
#include "app/common/text_utils.h"
#include "platform/win.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// One slot stays free for the null that ends the table.
constexpr int MAX_RECORDS = MODULE_TABLE_SIZE - 1;

bool is_library_name(const char* fileName)
{
    if (!fileName)
        return false;
    const std::size_t length = std::strlen(fileName);
    const std::size_t suffix = std::strlen(MODULE_LIBRARY_SUFFIX);
    // The name must be longer than the ending, so ".so" alone is refused. For "mod_a.so" the
    // comparison starts at 8 - 3 = 5.
    if (length <= suffix || std::strcmp(fileName + length - suffix, MODULE_LIBRARY_SUFFIX) != 0)
        return false;
    // A plain name of the modules folder, nothing that leads out of it.
    return std::strchr(fileName, '/') == nullptr && std::strchr(fileName, '\\') == nullptr;
}

// Looks only at slots under the given bound, which lets a caller leave out records it has just
// appended.
int find_class(const char* className, int below)
{
    for (int i = 0; i < below; ++i)
        if (moduleTable[i] && std::strcmp(moduleTable[i]->className, className) == 0)
            return i;
    return -1;
}

}  // namespace

void modules_register()
{
    moduleCount = 0;
    const BuiltinModuleRow* rows = builtin_module_rows();
    for (int i = 0; i < BUILTIN_MODULE_COUNT && moduleCount < MAX_RECORDS; ++i) {
        const BuiltinModuleRow& r = rows[i];
        auto* record = new JointModule;
        record->init(nullptr, nullptr, r.info, r.variant, r.proc, r.getGui, r.getDlg, r.doPoint, r.do3DPoint,
                     r.mapPoint, r.genPath, r.mapTo3D);
        moduleTable[moduleCount++] = record;
    }
    // The table is already ended here, because the return for a folder without matches skips the
    // later one.
    moduleTable[moduleCount] = nullptr;

    const std::string pattern = modules_folder() + "/mod_*" + MODULE_LIBRARY_SUFFIX;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    bool more = true;
    while (more && moduleCount < MAX_RECORDS) {
        modules_loadexternal(found.cFileName);
        more = FindNextFileA(search, &found) != FALSE;
    }
    FindClose(search);
    moduleTable[moduleCount] = nullptr;
}

int modules_loadexternal(const char* fileName)
{
    if (!is_library_name(fileName))
        return 0;
    const std::string path = std::string("modules/") + fileName;
    HINSTANCE library = LoadLibraryA(module_library_path(path.c_str()).c_str());
    if (!library)
        return 0;
    auto info = reinterpret_cast<ModuleInfoFn>(GetProcAddress(library, "Info"));
    // The library reports its number of variants as text, asked for through variant 0. A missing
    // Info function, a null answer or a count below 1 unloads it with the table unchanged.
    const char* numText = info ? info(0, "num") : nullptr;
    const int num = numText ? text_to_int(numText) : 0;
    if (num <= 0) {
        FreeLibrary(library);
        return 0;
    }

    std::vector<JointModule*> made;
    // The limit counts each new record as if it needed a slot of its own, even one that will
    // replace another.
    for (int i = 0; i < num && moduleCount + static_cast<int>(made.size()) < MAX_RECORDS; ++i) {
        auto* record = new JointModule;
        record->init(library, path.c_str(), info, i, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
        made.push_back(record);
    }
    FreeLibrary(library);

    int appended = 0;
    // Fixed before the loop, so two variants of this library with the same class name do not
    // replace each other.
    const int before = moduleCount;
    for (JointModule* record : made) {
        const int slot = find_class(record->className, before);
        if (slot >= 0) {
            // The old record is deleted, so pointers to it taken earlier become invalid; the
            // slot's index stays good.
            moduleTable[slot]->release();
            delete moduleTable[slot];
            moduleTable[slot] = record;
        } else {
            moduleTable[moduleCount++] = record;
            ++appended;
        }
    }
    moduleTable[moduleCount] = nullptr;
    return appended;
}

void modules_release()
{
    for (int i = 0; i < MODULE_TABLE_SIZE; ++i) {
        if (moduleTable[i] && i < moduleCount) {
            moduleTable[i]->release();
            delete moduleTable[i];
        }
        if (i < moduleCount)
            moduleTable[i] = nullptr;
    }
    moduleCount = 0;
}

JointModule* module_by_class(const char* className)
{
    // The table keeps ownership of the record returned.
    if (!className)
        return nullptr;
    const int slot = find_class(className, moduleCount);
    return slot >= 0 ? moduleTable[slot] : nullptr;
}
