/*
 * Checks the shell calls on a Linux desktop: folder lookup, opening documents, publishing file
 * types and reading dropped files. ScopedEnv and TempFolder point the lookups at a private folder,
 * and a ShellCapture records what would otherwise go to the desktop, so it must exist before the
 * call under test. File types start as class keys in the memory registry, and SHChangeNotify turns
 * them into desktop files. These tests have no fixture, so those that write keys reset the
 * registry themselves.
 */
#include "platform/win_registry.h"
#include "platform/win_shell.h"
#include "platform/system/internal_shell_association.h"
#include "platform/system/internal_shell_drop.h"
#include "platform/testing/registry_capture.h"
#include "platform/testing/shell_capture.h"
#include "shell_temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace tubrix_platform;

namespace {
// A missing file gives an empty string, so a search for expected text in it fails.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ShellExecuteA returns a number dressed as a handle: above 32 is success, anything else an error
// code. It goes through intptr_t because a 64-bit pointer does not convert directly to int.
int code(HINSTANCE result)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(result));
}

// Writes the default value of a key under HKEY_CLASSES_ROOT, NUL included. The ASSERT leaves only
// this helper, so the calling test would go on after a failure.
void setDefault(const char* path, const std::string& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
}
}  // namespace

TEST(ShellFolders, LocalDataFolderFollowsXdgThenHome)
{
    char path[MAX_PATH];
    {
        // Each case has its own block, so the variables are restored before the next one sets
        // them.
        ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
        EXPECT_STREQ(path, "/srv/data");
    }
    {
        // A relative path does not count, so the folder falls back to .local/share below HOME.
        ScopedEnv data("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/fitter");
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
        EXPECT_STREQ(path, "/home/fitter/.local/share");
    }
    {
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_NE(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
        // The buffer still held the path of the case before, so the failure must have cleared it.
        EXPECT_STREQ(path, "");
    }
    {
        // A folder that does not fit the caller's 260 bytes is a failure.
        std::string tooLong = "/" + std::string(MAX_PATH, 'd');
        // A slash and 260 letters are 261 characters, 262 bytes with the NUL.
        ScopedEnv data("XDG_DATA_HOME", tooLong.c_str());
        EXPECT_NE(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    }
}

TEST(ShellExecute, OpenIsRecordedWithTheResolvedTarget)
{
    TempFolder folder;
    CreateDirectoryA((folder / "docs").c_str(), nullptr);
    std::ofstream(folder / "docs/index.html") << "<html/>";
    tubrix_test::ShellCapture capture;

    // The manual as the program spells it: "file:///" + folder + "\docs\index.html".
    std::string manual = "file:///" + folder.path() + "\\docs\\index.html";
    EXPECT_GT(code(ShellExecuteA(nullptr, "open", manual.c_str(), nullptr, nullptr, 1)), 32);
    EXPECT_GT(code(ShellExecuteA(nullptr, "open", "https://example.org/support", nullptr, nullptr, 1)), 32);
    EXPECT_EQ(code(ShellExecuteA(nullptr, "open", "file:///no/such/manual.html", nullptr, nullptr, 1)), SE_ERR_FNF);
    // The file exists; it is the verb that is refused.
    EXPECT_EQ(code(ShellExecuteA(nullptr, "print", manual.c_str(), nullptr, nullptr, 1)), SE_ERR_NOASSOC);

    auto calls = capture.callsOf("ShellExecute");
    // Four calls were made, but the two that failed leave no record.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].verb, "open");
    EXPECT_EQ(calls[0].target, folder / "docs/index.html");
    EXPECT_EQ(calls[1].target, "https://example.org/support");
}

TEST(ShellAssociation, ChangeNoticePublishesTheClassesToTheDesktop)
{
    TempFolder folder;
    // The published files are written below this variable, so it must be set before the notice.
    ScopedEnv data("XDG_DATA_HOME", folder.path().c_str());
    tubrix_test::useMemoryRegistry();
    tubrix_test::ShellCapture capture;
    // What an installation run writes, for a program in a folder with a blank.
    setDefault(".kxj", "tubrix_file");
    setDefault("tubrix_file", "Tubrix Project File");
    setDefault("tubrix_file\\shell\\open\\command", "\"/opt/my tools/tubrix\" \"%1\"");
    setDefault("tubrix_file\\DefaultIcon", "/opt/my tools/iconfile.ico");
    setDefault(".txt", "txtfile");  // a type without an open command is left alone

    // The keys alone publish nothing; this notice makes the store's classes into files and runs
    // the tools.
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);

    auto notices = capture.callsOf("SHChangeNotify");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].event, SHCNE_ASSOCCHANGED);
    std::string package = fileText(folder / "mime/packages/tubrix_file.xml");
    // The type name comes from the class name, with the underscore turned into a hyphen:
    // tubrix_file gives x-tubrix-file.
    EXPECT_NE(package.find("<mime-type type=\"application/x-tubrix-file\">"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.kxj\"/>"), std::string::npos);
    EXPECT_NE(package.find("<comment>Tubrix Project File</comment>"), std::string::npos);
    std::string entry = fileText(folder / "applications/tubrix_file.desktop");
    // The line breaks on both sides make this match a whole line. The quoted "%1" of the registry
    // command has become a bare %f.
    EXPECT_NE(entry.find("\nExec=\"/opt/my tools/tubrix\" %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-tubrix-file;\n"), std::string::npos);
    EXPECT_EQ(entry.find("Icon="), std::string::npos);  // the icon file does not exist
    EXPECT_FALSE(std::ifstream(folder / "applications/txtfile.desktop"));

    // The desktop's tools, each with an argument list.
    auto runs = capture.callsOf("run");
    ASSERT_EQ(runs.size(), 3u);
    // The tool gets the mime folder, not the packages folder inside it where the file was written.
    EXPECT_EQ(runs[0].argv, (std::vector<std::string>{"update-mime-database", folder / "mime"}));
    EXPECT_EQ(runs[1].argv, (std::vector<std::string>{"update-desktop-database", folder / "applications"}));
    EXPECT_EQ(runs[2].argv,
              (std::vector<std::string>{"xdg-mime", "default", "tubrix_file.desktop", "application/x-tubrix-file"}));
    // Drops the classes, which would otherwise be published by a later test that sends the notice.
    tubrix_test::useMemoryRegistry();
}

// With no ShellCapture in place nothing is written or started, yet ShellExecuteA still reports
// success, so a test that forgets the capture leaves the desktop alone.
TEST(ShellAssociation, WithoutACaptureATestNeverReachesTheDesktop)
{
    TempFolder folder;
    ScopedEnv data("XDG_DATA_HOME", folder.path().c_str());
    tubrix_test::useMemoryRegistry();
    setDefault(".kxj", "tubrix_file");
    setDefault("tubrix_file\\shell\\open\\command", "\"/opt/tubrix\" \"%1\"");
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    EXPECT_FALSE(std::ifstream(folder / "applications/tubrix_file.desktop"));
    EXPECT_GT(code(ShellExecuteA(nullptr, "open", "https://example.org", nullptr, nullptr, 1)), 32);
    tubrix_test::useMemoryRegistry();
}

// In real characters, $HOME becomes \\$HOME: the Exec quoting adds one backslash and the string
// value doubles it. The single backslash in a\b becomes two and then four, and 100% becomes 100%%.
TEST(ShellAssociation, ExecLineQuotesEveryReservedCharacter)
{
    using shellarea::desktopExecLine;
    EXPECT_EQ(desktopExecLine("\"/opt/tubrix/tubrix\" \"%1\""), "\"/opt/tubrix/tubrix\" %f");
    // A program path without quotes comes out quoted.
    EXPECT_EQ(desktopExecLine("/opt/t/tubrix \"%1\""), "\"/opt/t/tubrix\" %f");
    // $ ` " are escaped for the Exec quoting, % doubled, and a backslash is
    // escaped twice (Exec quoting, then the string value).
    EXPECT_EQ(desktopExecLine("\"/opt/$HOME`x`/100%/a\\b\" \"%1\""),
              "\"/opt/\\\\$HOME\\\\`x\\\\`/100%%/a\\\\\\\\b\" %f");
    // A line break would end the entry's line early, so such a command gives no Exec line at all.
    EXPECT_EQ(desktopExecLine("\"/opt/line\nbreak\" \"%1\""), "");
    EXPECT_EQ(desktopExecLine(""), "");
}

TEST(ShellDrop, DroppedFilesAreReadInOrderAndCutToTheBuffer)
{
    // The empty path in the middle keeps its place, so the indexes match the list as given.
    HDROP drop = shellarea::makeDrop({"/home/a/first.kxj", "", "/home/a/\xC3\xA9t\xC3\xA9.kxj"}, POINT{3, 4});
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 3u);
    char path[MAX_PATH];
    // The result is the length without the NUL: 8 for the folder and 9 for the name.
    EXPECT_EQ(DragQueryFileA(drop, 0, path, sizeof path), 17u);
    EXPECT_STREQ(path, "/home/a/first.kxj");
    EXPECT_EQ(DragQueryFileA(drop, 1, path, sizeof path), 0u);  // an empty path, which the frame skips
    // Without a buffer the call returns the length in bytes, in which each "é" counts as two.
    EXPECT_EQ(DragQueryFileA(drop, 2, nullptr, 0), 17u);
    char small[10];
    // Nine bytes would end inside the first "é": the cut steps back before it.
    EXPECT_EQ(DragQueryFileA(drop, 2, small, sizeof small), 8u);
    EXPECT_STREQ(small, "/home/a/");
    // An index past the end gives 0, the same as the empty path above, so a reader goes by the
    // count.
    EXPECT_EQ(DragQueryFileA(drop, 3, path, sizeof path), 0u);
    POINT point{};
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    EXPECT_EQ(point.x, 3);

    DragFinish(drop);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 0u);
    DragFinish(drop);  // a finished drop is harmless
}
