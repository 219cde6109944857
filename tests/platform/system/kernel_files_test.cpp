/*
 * Checks the layer's file search, directory, file and global memory calls against real temporary
 * folders and blocks. Each test covers the successful path first or alongside the refusals,
 * reading GetLastError straight after a failed call, before another call can replace it. Handles
 * are used again after being closed or freed, to show that stale ones are turned away.
 */
#include "platform/win_kernel.h"
#include "shell_temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {
// Collects the matches in the order the search delivers them, so callers can compare order as well
// as content. No match gives an empty list; otherwise the search must end with ERROR_NO_MORE_FILES
// and close properly.
std::vector<std::string> find(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(data.cFileName);
    while (FindNextFileA(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return names;
}
}  // namespace

TEST(KernelFind, PatternsMatchWithoutRegardToCaseInNameOrder)
{
    TempFolder folder;
    // The names mix upper and lower case, an empty part after the underscore and a second
    // extension, so each pattern has something near it to reject.
    for (const char* name : {"mod_b.dll", "mod_a.dll", "MOD_C.DLL", "mod_.dll", "other.dll", "mod_x.dll.bak"})
        std::ofstream(folder / name) << "x";
    CreateDirectoryA((folder / "mod_dir.dll").c_str(), nullptr);

    struct Case {
        const char* pattern;
        std::vector<std::string> expected;
    };
    // Order follows character codes: "M" sorts before "m", and the dot in "mod_.dll" before the
    // "a" in "mod_a.dll". A question mark takes exactly one character, which leaves out "mod_.dll"
    // and "mod_dir.dll". The lone star shows that "." and ".." are not listed.
    const Case cases[] = {
        {"mod_*.dll", {"MOD_C.DLL", "mod_.dll", "mod_a.dll", "mod_b.dll", "mod_dir.dll"}},
        {"mod_?.dll", {"MOD_C.DLL", "mod_a.dll", "mod_b.dll"}},
        {"*.bak", {"mod_x.dll.bak"}},
        {"OTHER.DLL", {"other.dll"}},
        {"*", {"MOD_C.DLL", "mod_.dll", "mod_a.dll", "mod_b.dll", "mod_dir.dll", "mod_x.dll.bak", "other.dll"}},
        {"*.exe", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(find(folder / c.pattern), c.expected);
    }
    // The program's own spelling, with a backslash before the pattern.
    EXPECT_EQ(find(folder.path() + "\\mod_?.dll").size(), 3u);

    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder / "mod_dir*").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_EQ(data.dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
    EXPECT_FALSE(FindClose(search));  // a closed search is gone
    EXPECT_FALSE(FindNextFileA(search, &data));

    // A folder without a match and a folder that does not exist both give an invalid handle; only
    // the error code tells them apart.
    EXPECT_EQ(FindFirstFileA((folder / "*.exe").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileA((folder / "missing/mod_*.dll").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(KernelFiles, CreateDirectoryReportsExistingAndMissingParents)
{
    TempFolder folder;
    EXPECT_TRUE(CreateDirectoryA((folder / "Quandrel").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA((folder / "Quandrel").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_FALSE(CreateDirectoryA((folder / "missing/TBX").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(CreateDirectoryA((folder.path() + "\\Quandrel\\TBX").c_str(), nullptr));
}

TEST(KernelFiles, WriteFileStoresTheBytesAndAClosedHandleIsDead)
{
    TempFolder folder;
    const std::string path = folder / "window.bmp";
    // The old content is longer than the six new bytes, so any left behind by CREATE_ALWAYS would
    // show in the comparison below.
    std::ofstream(path) << "old content that is longer";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The zero byte would cut off a string copy, and the carriage return and line feed would
    // reveal a text-mode conversion.
    const char bytes[] = {'B', 'M', 0, 1, '\r', '\n'};
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes, sizeof bytes, &written, nullptr));
    EXPECT_EQ(written, sizeof bytes);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_FALSE(WriteFile(file, bytes, sizeof bytes, &written, nullptr));

    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, std::string(bytes, sizeof bytes));

    EXPECT_EQ(CreateFileA((folder / "no/such/file").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST(KernelMemory, BlocksAreZeroedGrowInPlaceAndStaleHandlesAreRefused)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0);
    // Seven letters and the terminating zero make eight bytes, so the block can be read back as a
    // string.
    std::memcpy(bytes, "DEVMODE", 8);
    GlobalUnlock(block);

    // The handle must stay the same, but the address is fetched again with a new lock, since a
    // moveable block may move when it grows. The old bytes survive and the added ones are zero up
    // to index 4095.
    EXPECT_EQ(GlobalReAlloc(block, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT), block);
    bytes = static_cast<unsigned char*>(GlobalLock(block));
    EXPECT_STREQ(reinterpret_cast<char*>(bytes), "DEVMODE");
    EXPECT_EQ(bytes[4095], 0);
    GlobalUnlock(block);

    // GlobalFree returns null on success and the handle itself on failure, which is how the second
    // free below reports its refusal.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block);  // freeing twice is refused, not a crash
    int local = 0;
    EXPECT_EQ(GlobalLock(&local), nullptr);  // a pointer that was never a block

    // A block of zero bytes still has a handle that locks to a non-null address.
    HGLOBAL empty = GlobalAlloc(GHND, 0);
    EXPECT_NE(GlobalLock(empty), nullptr);
    GlobalFree(empty);
}
