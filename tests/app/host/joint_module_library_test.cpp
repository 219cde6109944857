// Library module records: loading from the modules folder beside the program,
// missing exports, and what callers get when the library cannot be loaded.
#include "app/host/joint_module.h"
#include "app/host/module_folder.h"
#include "app/host/module_messages.h"
#include "app/params/param_map.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Serves as the info function during init only. The STATIC_ASK dialog name makes each record
// depend on the library's GetDlg for its dialog.
const char* descriptor(int, const char* key)
{
    if (std::strcmp(key, "class") == 0)
        return "testjoint";
    if (std::strcmp(key, "dlgname") == 0)
        return "STATIC_ASK";
    return "";
}

// A record that knows its path but has neither an instance nor entry points, so everything
// callable has to come from loading the library.
JointModule libraryRecord(const char* path)
{
    JointModule module;
    module.init(nullptr, path, descriptor, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                nullptr);
    return module;
}

// Info is included although init was given a descriptor function: the record does not keep that
// pointer, and Info is filled from the library like the others.
bool noEntryPoints(const JointModule& m)
{
    return !m.Info && !m.GetGui && !m.GetDlg && !m.Proc && !m.DoPoint && !m.Do3DPoint && !m.MapPoint &&
           !m.GenPath && !m.MapTo3D;
}

// A relative path is joined to the program's folder, an absolute one is returned unchanged, and an
// empty one stays empty instead of becoming the folder itself.
TEST(JointModuleLibrary, ModulesFolderIsBesideTheProgram)
{
    ASSERT_FALSE(program_folder().empty());
    EXPECT_TRUE(fs::exists(modules_folder() + "/mod_test_full.so"));
    EXPECT_EQ(module_library_path("modules/mod_a.so"), program_folder() + "/modules/mod_a.so");
    EXPECT_EQ(module_library_path("/opt/x/mod_a.so"), "/opt/x/mod_a.so");
    EXPECT_EQ(module_library_path(""), "");
}

TEST(JointModuleLibrary, LoadsOnFirstUseAndUnloads)
{
    JointModule module = libraryRecord("modules/mod_test_full.so");
    EXPECT_EQ(module.state, MODULE_NOT_LOADED);
    EXPECT_EQ(module.instance, nullptr);
    EXPECT_TRUE(noEntryPoints(module));
    EXPECT_STREQ(module.path, "modules/mod_test_full.so");

    ParamMap params;
    // No load call comes before this one; getGui loads the library by itself.
    EXPECT_EQ(module.getGui(&params), 0);
    EXPECT_EQ(module.state, MODULE_LOADED);
    ASSERT_NE(module.instance, nullptr);
    EXPECT_NE(module.GetDlg, nullptr);
    ASSERT_NE(params.get("MainOD"), nullptr);
    EXPECT_STREQ(params.get("MainOD")->value, "testjoint");  // called with the class key
    // Loading a loaded record gives back the same instance.
    EXPECT_EQ(module.load(), module.instance);

    int tabs = 0;
    module.proc(nullptr, nullptr, WM_USER_GET_VIEWTABS, 0, reinterpret_cast<LPARAM>(&tabs));
    EXPECT_EQ(tabs, 7);
    EXPECT_EQ(module.doPoint(nullptr, nullptr, 1, 1, 0, 0, 0, 0), 7);
    ModuleDialogSource first = module.dialogSource(1);
    // The number reaches the library's GetDlg, which answers 1 and 2 with different resource
    // names.
    EXPECT_EQ(first.resourceName, "IDD_TEST_FIRST");
    EXPECT_EQ(module.dialogSource(2).resourceName, "IDD_TEST_AGAIN");

    // Release drops the instance and every entry point, since those pointers lead into the
    // unloaded library. The path stays, which is what allows the next call to load it again.
    EXPECT_EQ(module.release(), 0);
    EXPECT_EQ(module.state, MODULE_NOT_LOADED);
    EXPECT_EQ(module.instance, nullptr);
    EXPECT_TRUE(noEntryPoints(module));

    // Loaded again on the next call.
    EXPECT_EQ(module.genPath(nullptr, 5, 0, 1, 0) > 0, true);
    EXPECT_EQ(module.state, MODULE_LOADED);
    module.release();
}

// GetDlg is the one export that may be missing without failing the load. The price is that a
// dialog name that has to be asked for yields no dialog.
TEST(JointModuleLibrary, GetDlgIsOptional)
{
    JointModule module = libraryRecord("modules/mod_test_nodlg.so");
    ASSERT_NE(module.load(), nullptr);
    EXPECT_EQ(module.state, MODULE_LOADED);
    EXPECT_EQ(module.GetDlg, nullptr);
    EXPECT_EQ(module.dialogSource(1).kind, ModuleDialogSource::NONE);  // STATIC_ASK cannot be asked
    module.release();
}

// Loading is all or nothing: when a required export is missing, the entry points already found are
// cleared too, so a caller never meets a half-filled record.
TEST(JointModuleLibrary, MissingRequiredExportFreesTheLibrary)
{
    JointModule module = libraryRecord("modules/mod_test_partial.so");
    EXPECT_EQ(module.load(), nullptr);
    EXPECT_EQ(module.state, MODULE_NOT_LOADED);
    EXPECT_EQ(module.instance, nullptr);
    EXPECT_TRUE(noEntryPoints(module));
    EXPECT_EQ(module.load(), nullptr);  // tried again, same result
}

TEST(JointModuleLibrary, UnloadableLibraryLeavesEveryPreset)
{
    JointModule module = libraryRecord("modules/mod_test_absent.so");
    // Callers preset their answers before sending a message. When the library cannot be loaded
    // nothing is written, so these presets are what the caller goes on with.
    int tabs = 0, pathMode = PM_NONE, validation = 0, componentType = 0;
    char componentName[COMPONENT_NAME_SIZE] = "";
    char scrollMode[ANSWER_TEXT_SIZE] = "";
    module.proc(nullptr, nullptr, WM_USER_GET_VIEWTABS, 0, reinterpret_cast<LPARAM>(&tabs));
    module.proc(nullptr, nullptr, WM_USER_GET_PATHMODE, 0, reinterpret_cast<LPARAM>(&pathMode));
    module.proc(nullptr, nullptr, WM_USER_VALIDATE, 0, reinterpret_cast<LPARAM>(&validation));
    module.proc(nullptr, nullptr, WM_USER_GET_COMPONENTTYPE, 0, reinterpret_cast<LPARAM>(&componentType));
    module.proc(nullptr, nullptr, WM_USER_GET_COMPONENTNAME, 0, reinterpret_cast<LPARAM>(componentName));
    module.proc(nullptr, nullptr, WM_USER_GET_SCROLLMODE, 0, reinterpret_cast<LPARAM>(scrollMode));
    EXPECT_EQ(tabs, 0);
    EXPECT_EQ(pathMode, PM_NONE);
    EXPECT_EQ(validation, 0);
    EXPECT_EQ(componentType, 0);
    EXPECT_STREQ(componentName, "");
    EXPECT_STREQ(scrollMode, "");

    EXPECT_EQ(module.doPoint(nullptr, nullptr, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(module.genPath(nullptr, 5, 0, 1, 0), 0);
    ParamMap params;
    // getGui reports failure with 1, unlike doPoint and genPath, whose 0 means that nothing was
    // done. The map must stay empty as well.
    EXPECT_EQ(module.getGui(&params), 1);
    EXPECT_TRUE(params.empty());
    EXPECT_EQ(module.dialogSource(1).kind, ModuleDialogSource::NONE);
    EXPECT_EQ(module.state, MODULE_NOT_LOADED);
}

TEST(JointModuleLibrary, LibraryThatAppearsLaterLoadsOnTheNextCall)
{
    fs::path late = fs::path(modules_folder()) / "mod_test_late.so";
    // A copy left by an interrupted run would let the first load succeed and would make copy_file
    // throw, as it does not overwrite by default.
    fs::remove(late);
    JointModule module = libraryRecord("modules/mod_test_late.so");
    // The failure is not remembered; the record stays not loaded, so the load after the copy tries
    // the file again.
    EXPECT_EQ(module.load(), nullptr);
    fs::copy_file(fs::path(modules_folder()) / "mod_test_full.so", late);
    EXPECT_NE(module.load(), nullptr);
    EXPECT_EQ(module.state, MODULE_LOADED);
    module.release();
    fs::remove(late);
}

// The thumbnail comes from the library's own resources, while the library
// is loaded for registering.
TEST(JointModuleLibrary, ThumbnailFromTheLibrarysResources)
{
    std::string libraryPath = modules_folder() + "/mod_test_full.so";
    // Loaded by the test itself, because init needs a live instance to read the bitmap from and
    // the info function lies inside this library.
    HINSTANCE library = LoadLibraryA(libraryPath.c_str());
    ASSERT_NE(library, nullptr);
    auto info = reinterpret_cast<ModuleInfoFn>(GetProcAddress(library, "Info"));
    ASSERT_NE(info, nullptr);
    // 65641 is 65536 + 105, so both variants lead to bitmap 105 once the number is reduced to 16
    // bits.
    for (int variant : {0, 1}) {  // "105", and "65641" whose low 16 bits are 105
        JointModule module;
        module.init(library, "modules/mod_test_full.so", info, variant, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(module.thumbnail, nullptr) << variant;
        BITMAP bitmap = {};
        // Reading the size back shows that the handle is a real bitmap of 2 by 2 pixels and not
        // just a non-null value.
        GetObject(module.thumbnail, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 2);
        EXPECT_EQ(bitmap.bmHeight, 2);
        EXPECT_EQ(module.state, MODULE_NOT_LOADED);
        EXPECT_EQ(module.instance, nullptr);  // the registering load is not the record's
        // The thumbnail belongs to the record and goes with release, even though the record never
        // loaded a library of its own.
        module.release();
        EXPECT_EQ(module.thumbnail, nullptr);
    }
    // Freed only after both variants, since each init calls info in this library.
    FreeLibrary(library);

    // Without the library's instance there is no such bitmap.
    JointModule module = libraryRecord("modules/mod_test_full.so");
    EXPECT_EQ(module.thumbnail, nullptr);
}

// A library planted in the current directory's "modules" folder is never
// loaded: the folder is the program's.
TEST(JointModuleLibrary, CurrentDirectoryIsNeverSearched)
{
    // The process id in the name keeps test runs at the same time out of each other's folder.
    fs::path planted = fs::temp_directory_path() / ("tubrix_planted_" + std::to_string(getpid()));
    fs::create_directories(planted / "modules");
    // The copy gets a name that the program's own modules folder is not given, so a successful
    // load could only have come from the current directory.
    fs::copy_file(fs::path(modules_folder()) / "mod_test_full.so", planted / "modules" / "mod_test_planted.so");
    fs::path previous = fs::current_path();
    fs::current_path(planted);

    JointModule module = libraryRecord("modules/mod_test_planted.so");
    EXPECT_EQ(module.load(), nullptr);
    EXPECT_EQ(module.state, MODULE_NOT_LOADED);

    // The working directory is process-wide, so it is put back for the tests that follow, and
    // before the folder it points to is removed.
    fs::current_path(previous);
    fs::remove_all(planted);
}

}  // namespace
