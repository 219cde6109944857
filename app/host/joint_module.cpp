/*
 * Turns a module's descriptor and entry points into a record the host can call, and passes the
 * host's calls on to the module. init copies the texts and settles the state: a built-in record
 * keeps the pointers it is given, a library record drops them and keeps its path. The wrappers ask
 * callable first, which runs load on a library record, so the first call brings in the library and
 * resolves its exports. After unload or release a library record is back at not loaded, and the
 * next call loads it again.
 */
#include "app/host/joint_module.h"

#include "app/host/module_folder.h"
#include "app/common/text_utils.h"
#include "platform/resource_registry.h"
#include "platform/win.h"

#include <cstring>
#include <new>

namespace {

constexpr const char* DYNAMIC_ASK = "DYNAMIC_ASK";
constexpr const char* STATIC_ASK = "STATIC_ASK";
// A STATIC_ASK module writes a resource name of at most 111 characters; it
// gets room to spare, and the name is cut there whatever it wrote.
constexpr int STATIC_ASK_NAME_SIZE = 112;
constexpr int STATIC_ASK_BUFFER_SIZE = 260;

template <typename Fn>
Fn resolve(HINSTANCE library, const char* exportName)
{
    return reinterpret_cast<Fn>(GetProcAddress(library, exportName));
}

// A null answer becomes an empty string, so init can copy or parse it without a test. The module
// may reuse the storage, so the text has to be copied before info is asked again.
const char* answer(ModuleInfoFn info, int variant, const char* key)
{
    const char* text = info(variant, key);
    return text ? text : "";
}

}  // namespace

// Has to accompany the freeing of a library, since the pointers could otherwise lead into unmapped
// code.
void JointModule::clearEntryPoints()
{
    Info = nullptr;
    GetGui = nullptr;
    GetDlg = nullptr;
    Proc = nullptr;
    DoPoint = nullptr;
    Do3DPoint = nullptr;
    MapPoint = nullptr;
    GenPath = nullptr;
    MapTo3D = nullptr;
}

void JointModule::init(HINSTANCE moduleInstance, const char* libraryPath, ModuleInfoFn info, int variant,
                       ModuleProcFn proc, ModuleGetGuiFn getGui, ModuleGetDlgFn getDlg,
                       ModuleDoPointFn doPoint, ModuleDo3DPointFn do3DPoint, ModuleMapPointFn mapPoint,
                       ModuleGenPathFn genPath, ModuleMapTo3DFn mapTo3D)
{
    // With an empty path and this state load returns null, so callable answers false and the
    // wrappers do nothing.
    if (!info) {
        instance = nullptr;
        state = MODULE_EMPTY;
        path[0] = '\0';
        return;
    }
    copy_field(name, sizeof name, answer(info, variant, "name"));
    copy_field(className, sizeof className, answer(info, variant, "class"));
    copy_field(category, sizeof category, answer(info, variant, "category"));
    copy_field(menu, sizeof menu, answer(info, variant, "menu"));
    copy_field(description, sizeof description, answer(info, variant, "description"));
    copy_field(version, sizeof version, answer(info, variant, "version"));
    copy_field(dlgname, sizeof dlgname, answer(info, variant, "dlgname"));

    // The thumbnail comes from the instance given: the program's for a
    // built-in module, the library's (loaded while registering) otherwise.
    char thumb[49];
    copy_field(thumb, sizeof thumb, answer(info, variant, "thumb"));
    // Only the low 16 bits can be a resource id: a parsed 65537 becomes 1, while 65536 becomes 0
    // and, like 0 itself, gives no thumbnail.
    WORD thumbId = static_cast<WORD>(text_to_int(thumb) & 0xFFFF);
    thumbnail = thumbId ? LoadBitmap(moduleInstance, MAKEINTRESOURCE(thumbId)) : nullptr;

    // The pointers passed in are not kept for a library record, even when the library is loaded at
    // this moment; load resolves them anew from the path.
    if (libraryPath && *libraryPath) {
        instance = nullptr;
        state = MODULE_NOT_LOADED;
        clearEntryPoints();
        copy_field(path, sizeof path, libraryPath);
        return;
    }
    instance = moduleInstance;
    Info = info;
    Proc = proc;
    GetGui = getGui;
    GetDlg = getDlg;
    DoPoint = doPoint;
    Do3DPoint = do3DPoint;
    MapPoint = mapPoint;
    GenPath = genPath;
    MapTo3D = mapTo3D;
    state = MODULE_BUILT_IN;
    path[0] = '\0';
}

HINSTANCE JointModule::load()
{
    // Returning the held handle keeps one LoadLibraryA per record, balanced by the one FreeLibrary
    // in unload.
    if (state == MODULE_LOADED && instance)
        return instance;
    if (path[0] == '\0' || state == MODULE_BUILT_IN)
        return nullptr;
    // Only ever by absolute path under the program's folder.
    std::string libraryPath = module_library_path(path);
    // Empty when the path is relative and the program's folder is unknown; a bare name would start
    // a library search.
    if (libraryPath.empty())
        return nullptr;
    HINSTANCE library = LoadLibraryA(libraryPath.c_str());
    if (!library)
        return nullptr;
    // The members are filled before the set is known to be complete, so the failure path below has
    // to clear them again.
    Proc = resolve<ModuleProcFn>(library, "Proc");
    Info = resolve<ModuleInfoFn>(library, "Info");
    GetGui = resolve<ModuleGetGuiFn>(library, "GetGui");
    GetDlg = resolve<ModuleGetDlgFn>(library, "GetDlg");
    DoPoint = resolve<ModuleDoPointFn>(library, "DoPoint");
    MapPoint = resolve<ModuleMapPointFn>(library, "MapPoint");
    GenPath = resolve<ModuleGenPathFn>(library, "GenPath");
    Do3DPoint = resolve<ModuleDo3DPointFn>(library, "Do3DPoint");
    MapTo3D = resolve<ModuleMapTo3DFn>(library, "MapTo3D");
    // GetDlg is the one optional export.
    if (Proc && Info && GetGui && DoPoint && MapPoint && GenPath && Do3DPoint && MapTo3D) {
        instance = library;
        state = MODULE_LOADED;
        return instance;
    }
    FreeLibrary(library);
    instance = nullptr;
    clearEntryPoints();
    state = MODULE_NOT_LOADED;
    return nullptr;
}

int JointModule::getGui(ParamMap* params)
{
    if (!callable())
        return 1;
    GetGui(params, className);
    return 0;
}

int JointModule::unload()
{
    // A built-in record's instance was handed in by the caller of init, so it is neither freed nor
    // cleared here.
    if (state != MODULE_LOADED)
        return 0;
    if (instance)
        FreeLibrary(instance);
    instance = nullptr;
    clearEntryPoints();
    state = MODULE_NOT_LOADED;
    return 0;
}

// The bitmap belongs to the record, not to the loaded library, so unload leaves it usable and only
// release deletes it.
int JointModule::release()
{
    if (thumbnail)
        DeleteObject(thumbnail);
    thumbnail = nullptr;
    return unload();
}

bool JointModule::callable()
{
    if (state == MODULE_BUILT_IN)
        return true;
    return load() != nullptr;
}

INT_PTR JointModule::proc(JointWindow* joint, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer test matters for built-in records, whose pointers come unchecked from init; load
    // has already checked the required ones of a library.
    if (!callable() || !Proc)
        return 0;
    return Proc(joint, dialog, message, wParam, lParam);
}

int JointModule::doPoint(JointWindow* joint, CutPoint* out, float radius1, float radius2, float sweepAngle,
                         int component, int end, unsigned flags)
{
    if (!callable() || !DoPoint)
        return 0;
    return DoPoint(joint, out, radius1, radius2, sweepAngle, component, end, flags);
}

int JointModule::mapPoint(JointWindow* joint, const CutPoint* p3d, CutPoint* flat, int component)
{
    if (!callable() || !MapPoint)
        return 0;
    return MapPoint(joint, p3d, flat, component);
}

int JointModule::genPath(JointWindow* joint, int what, int component, int pathSet, int count)
{
    if (!callable() || !GenPath)
        return 0;
    return GenPath(joint, what, component, pathSet, count);
}

int JointModule::do3DPoint(JointWindow* joint, CutPoint* out, int component, float radius, float axial,
                           float angle)
{
    if (!callable() || !Do3DPoint)
        return 0;
    return Do3DPoint(joint, out, component, radius, axial, angle);
}

int JointModule::mapTo3D(JointWindow* joint, CutPoint* p3d, const CutPoint* flat, int component,
                         float flatRadius, float radius, unsigned flags)
{
    if (!callable() || !MapTo3D)
        return 0;
    return MapTo3D(joint, p3d, flat, component, flatRadius, radius, flags);
}

ModuleDialogSource JointModule::dialogSource(int number)
{
    ModuleDialogSource source;
    bool dynamicAsk = std::strcmp(dlgname, DYNAMIC_ASK) == 0;
    bool staticAsk = std::strcmp(dlgname, STATIC_ASK) == 0;
    // Any other dlgname is itself the resource name, so the answer comes without loading the
    // library.
    if (!dynamicAsk && !staticAsk) {
        source.kind = ModuleDialogSource::RESOURCE;
        source.resourceName = dlgname;
        return source;
    }
    if (!callable() || !GetDlg)
        return source;
    if (staticAsk) {
        // Zeroed, so a module that writes nothing yields an empty name instead of stray bytes.
        char resourceName[STATIC_ASK_BUFFER_SIZE] = {};
        GetDlg(resourceName, className, 0, number);
        resourceName[STATIC_ASK_NAME_SIZE - 1] = '\0';
        source.kind = ModuleDialogSource::RESOURCE;
        source.resourceName = resourceName;
        return source;
    }
    // The first call only measures and the second writes into a buffer of that size, so both must
    // pass the same number.
    int size = GetDlg(nullptr, className, 0, number);
    if (size <= 0)
        return source;
    std::unique_ptr<unsigned char[]> bytes(new (std::nothrow) unsigned char[size]());
    if (!bytes)
        return source;
    GetDlg(bytes.get(), className, 0, number);
    source.kind = ModuleDialogSource::TEMPLATE;
    source.bytes = std::move(bytes);
    source.size = size;
    return source;
}
