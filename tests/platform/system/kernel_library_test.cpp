/*
 * Drives the Win32-style kernel calls of the platform layer against a real shared library, whose
 * path the build supplies as TUBRIX_TEST_MODULE. A handle from LoadLibraryA leads to the library's
 * exports and to the resources it registers under that handle, until FreeLibrary ends both. Other
 * tests cover the program's own path, the virtual tick count and string resources cut to a buffer.
 * The last error and the working directory are state of the whole process, so an error is checked
 * straight after the call that sets it.
 */
#include "platform/win_kernel.h"
#include "platform/win.h"
#include "platform/resource_registry.h"
#include "platform/testing/harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

using namespace tubrix_platform;

namespace {
const std::string modulePath = TUBRIX_TEST_MODULE;

std::string folderOf(const std::string& path)
{
    // A path without a slash comes back whole, because rfind then gives npos and substr takes
    // everything.
    return path.substr(0, path.rfind('/'));
}
}  // namespace

TEST(KernelLibrary, RelativePathsAreRefusedWhateverTheCurrentFolderHolds)
{
    char previous[4096];
    ASSERT_TRUE(getcwd(previous, sizeof previous));
    ASSERT_EQ(chdir(folderOf(modulePath).c_str()), 0);
    // The library is right here, but a relative name must never load it.
    for (const char* name : {"mod_sample.so", "./mod_sample.so", ".\\mod_sample.so", ""}) {
        SCOPED_TRACE(name);
        // Clearing the last error first proves that each refusal sets it anew, since every name
        // expects the same code.
        SetLastError(0);
        EXPECT_EQ(LoadLibraryA(name), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    ASSERT_EQ(chdir(previous), 0);
}

TEST(KernelLibrary, AbsolutePathLoadsExportsAndResourcesUntilFreed)
{
    HMODULE module = LoadLibraryA(modulePath.c_str());
    ASSERT_NE(module, nullptr);

    using Info = const char* (*)(int, const char*);
    using Proc = int (*)(int);
    auto info = reinterpret_cast<Info>(GetProcAddress(module, "Info"));
    auto proc = reinterpret_cast<Proc>(GetProcAddress(module, "Proc"));
    ASSERT_NE(info, nullptr);
    ASSERT_NE(proc, nullptr);
    EXPECT_STREQ(info(0, "num"), "2");
    EXPECT_EQ(proc(41), 42);
    EXPECT_EQ(GetProcAddress(module, "GenPath"), nullptr);  // an export the library lacks
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    // Its resources belong to its instance, not to the program.
    HBITMAP thumbnail = LoadBitmapA(module, MAKEINTRESOURCE(105));
    ASSERT_NE(thumbnail, nullptr);
    BITMAP size{};
    ASSERT_NE(GetObjectA(thumbnail, sizeof size, &size), 0);
    EXPECT_EQ(size.bmWidth, 3);
    EXPECT_EQ(size.bmHeight, 2);
    DeleteObject(thumbnail);
    // The library registers this bitmap as "IDB_PICTURE", so finding it in lower case shows that
    // resource names ignore case.
    EXPECT_NE(findResource(module, ResourceKind::Bitmap, "idb_picture"), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCE(105)), nullptr);

    char path[MAX_PATH];
    EXPECT_EQ(GetModuleFileNameA(module, path, sizeof path), modulePath.size());
    EXPECT_EQ(std::string(path), modulePath);

    // A second load is a new instance; freeing one leaves the other whole.
    HMODULE again = LoadLibraryA(modulePath.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, module);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(findResource(module, ResourceKind::Bitmap, MAKEINTRESOURCE(105)), nullptr);
    EXPECT_NE(findResource(again, ResourceKind::Bitmap, MAKEINTRESOURCE(105)), nullptr);
    // Proc adds one to its argument, so 2 shows the code of the second instance still runs after
    // the first was freed.
    EXPECT_EQ(reinterpret_cast<Proc>(GetProcAddress(again, "Proc"))(1), 2);

    // A freed handle is dead for good.
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(GetProcAddress(module, "Info"), nullptr);
    EXPECT_TRUE(FreeLibrary(again));
}

TEST(KernelLibrary, AFileThatIsNotALibraryIsRefused)
{
    char self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
    // The program's folder is absolute, so the refusal comes from the missing file and not from
    // the rule against relative paths.
    EXPECT_EQ(LoadLibraryA((folderOf(self) + "/no_such_module.dll").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST(KernelProcess, ModuleFileNameIsTheProgramAndIsCutToTheBuffer)
{
    char full[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, full, sizeof full);
    ASSERT_GT(length, 5u);
    EXPECT_EQ(full[0], '/');
    EXPECT_EQ(access(full, X_OK), 0);

    char small[5];
    // Five bytes hold four characters and the terminator, and the result counts only the
    // characters.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 4u);
    EXPECT_EQ(std::string(small), std::string(full, 4));
    // The command line starts with the program as it was started.
    EXPECT_NE(std::string(GetCommandLineA()).find("test_platform"), std::string::npos);
}

TEST(KernelProcess, TickCountFollowsTheVirtualClock)
{
    DWORD start = GetTickCount();
    tubrix_test::advance(450);
    // The difference is unsigned, so it stays 450 even if the counter wraps between the two
    // readings.
    EXPECT_EQ(GetTickCount() - start, 450u);
}

TEST(KernelStrings, StringResourcesAreCutToTheBuffer)
{
    static const char licence[] = "Licence \xC3\xA9t\xC3\xA9";
    registerResource(nullptr, ResourceKind::String, ResourceId::of(MAKEINTRESOURCE(19)), licence);
    char text[4000] = "x";
    // The count is in bytes: 8 for "Licence ", 2 for each "é" and 1 for "t" make 13.
    EXPECT_EQ(LoadStringA(nullptr, 19, text, sizeof text), 13);
    EXPECT_STREQ(text, licence);
    // Ten bytes leave room for nine and the terminator, but the ninth would be the first half of
    // "é", so the cut falls back to eight.
    char small[10];
    EXPECT_EQ(LoadStringA(nullptr, 19, small, sizeof small), 8);  // "Licence " and not half an "é"
    EXPECT_STREQ(small, "Licence ");
    EXPECT_EQ(LoadStringA(nullptr, 20, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}
