// The user's documents folder as the desktop names it in user-dirs.dirs,
// read as data: the forms the desktop writes, lines it would not take, the
// home folder when nothing names one, and the folder made when asked.
#include "platform/system/internal_user_dirs.h"
#include "platform/win_shell.h"
#include "shell_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using tubrix_platform::shellarea::userDirIn;

TEST(UserDirs, TheDocumentsLineIsReadAsDataInTheFormsTheDesktopWrites)
{
    const std::string home = "/home/fitter";
    struct Case {
        const char* what;
        std::string text;
        std::string folder;  // empty: no line names one
    };
    const Case cases[] = {
        {"below home", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", "/home/fitter/Documents"},
        {"absolute", "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n", "/srv/papers"},
        {"home itself, as a switched-off folder is written", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", "/home/fitter"},
        {"comments, other folders, blanks and CR-LF",
         "# written by the desktop\r\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n  XDG_DOCUMENTS_DIR = \"$HOME/Docs\"  # mine\r\n",
         "/home/fitter/Docs"},
        {"the last line wins", "XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/fitter/b"},
        {"escapes and blanks in the name", "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Papers\\\" \\\\ \\$x\"\n",
         "/home/fitter/My \"Papers\" \\ $x"},
        {"a command is only text", "XDG_DOCUMENTS_DIR=\"$HOME/$(touch /tmp/x)`id`\"\n",
         "/home/fitter/$(touch /tmp/x)`id`"},
        {"a command in place of a path", "XDG_DOCUMENTS_DIR=\"$(touch /tmp/x)\"\n", ""},
        {"a relative path", "XDG_DOCUMENTS_DIR=\"Documents\"\n", ""},
        {"an unquoted value", "XDG_DOCUMENTS_DIR=$HOME/Documents\n", ""},
        {"an unclosed quote", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\n", ""},
        {"another variable after $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEDIR/x\"\n", ""},
        {"a longer name that starts the same", "XDG_DOCUMENTS_DIRS=\"/srv/x\"\n", ""},
        {"a bad line after a good one keeps the good", "XDG_DOCUMENTS_DIR=\"/srv/a\"\nXDG_DOCUMENTS_DIR=\"b\"\n",
         "/srv/a"},
        {"no line at all", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(userDirIn(c.text, "DOCUMENTS", home), c.folder) << c.what;
}

TEST(UserDirs, SHGetFolderPathGivesTheDocumentsFolderOrHomeAndMakesItWhenAsked)
{
    TempFolder folder;
    ScopedEnv home("HOME", folder.path().c_str());
    ScopedEnv config("XDG_CONFIG_HOME", nullptr);
    char path[MAX_PATH];

    // No user-dirs file: the home folder, as the desktop's own tool answers.
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(path, folder.path());

    fs::create_directories(folder / ".config");
    std::ofstream(folder / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Work/Papers\"\n";
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_EQ(path, folder / "Work/Papers");
    EXPECT_FALSE(fs::exists(folder / "Work")) << "only asked for, not made";
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    EXPECT_TRUE(fs::is_directory(folder / "Work/Papers"));

    // XDG_CONFIG_HOME decides where the file is looked for.
    fs::create_directories(folder / "elsewhere");
    std::ofstream(folder / "elsewhere/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/srv/papers\"\n";
    {
        ScopedEnv other("XDG_CONFIG_HOME", (folder / "elsewhere").c_str());
        ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
        EXPECT_STREQ(path, "/srv/papers");
    }

    // A folder that cannot be made (a file stands in its way) fails.
    std::ofstream(folder / "blocker") << "x";
    std::ofstream(folder / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/blocker/Papers\"\n";
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path), E_FAIL);
}
