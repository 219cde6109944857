/*
 * Checks the path helpers against real temporary folders and the buffer limit. The defaults_folder
 * tests point XDG_DATA_HOME at a folder of their own, so the user's profile is left alone, and
 * expect 0 when the folder is found or made, 1 when a level fails and 2 when there is no data
 * folder to start from.
 */
#include "app/files/file_paths.h"

#include "app_temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

TEST(FilePaths, AppendOnlyWhileTheResultFitsTheBuffer)
{
    char path[PATH_BUFFER_SIZE];
    const std::string base(250, 'p');
    std::strcpy(path, base.c_str());
    // 250 + 1 for the slash + 8 = 259 characters, which with the terminator exactly fills the
    // buffer.
    EXPECT_EQ(path_append(path, "12345678"), 0);
    EXPECT_EQ(std::string(path), base + "/12345678");
    EXPECT_EQ(std::strlen(path), 259u);

    std::strcpy(path, base.c_str());
    // One character more is refused, and the path must stay unchanged, not cut short.
    EXPECT_EQ(path_append(path, "123456789"), 1);
    EXPECT_EQ(std::string(path), base);
}

TEST(FilePaths, ExistenceAndFolders)
{
    AppTempFolder temp;
    const std::string file = temp / "a.kxj";
    std::ofstream(file) << "x";
    EXPECT_TRUE(file_exists(file.c_str()));
    EXPECT_FALSE(is_directory(file.c_str()));
    // A folder counts as existing too, so is_directory is needed to tell the two apart.
    EXPECT_TRUE(file_exists(temp.path().c_str()));
    EXPECT_TRUE(is_directory(temp.path().c_str()));
    EXPECT_FALSE(file_exists((temp / "missing").c_str()));
    EXPECT_FALSE(is_directory((temp / "missing").c_str()));
}

TEST(DefaultsFolder, MadeUnderTheDataFolderOnAFreshProfile)
{
    AppTempFolder temp;
    // Declared after temp, so the variable is restored before the folder it names is removed.
    AppScopedEnv data("XDG_DATA_HOME", temp.path().c_str());
    char folder[PATH_BUFFER_SIZE];
    ASSERT_EQ(defaults_folder(folder), 0);
    EXPECT_EQ(std::string(folder), temp.path() + "/Quandrel/TBX/1.0/defaults");
    EXPECT_TRUE(is_directory(folder));
    // Found again the second time.
    ASSERT_EQ(defaults_folder(folder), 0);
    EXPECT_EQ(std::string(folder), temp.path() + "/Quandrel/TBX/1.0/defaults");
}

TEST(DefaultsFolder, MissingDataFolderIsMade)
{
    AppTempFolder temp;
    // None of home, .local or share exists yet, so the levels above Quandrel have to be made as
    // well.
    const std::string data = temp / "home/.local/share";
    AppScopedEnv env("XDG_DATA_HOME", data.c_str());
    char folder[PATH_BUFFER_SIZE];
    ASSERT_EQ(defaults_folder(folder), 0);
    EXPECT_EQ(std::string(folder), data + "/Quandrel/TBX/1.0/defaults");
}

TEST(DefaultsFolder, NoDataFolderAtAll)
{
    AppScopedEnv data("XDG_DATA_HOME", "relative/not/counted");
    // With the relative XDG_DATA_HOME not counted, HOME would be the fallback, so it is emptied
    // too.
    AppScopedEnv home("HOME", "");
    char folder[PATH_BUFFER_SIZE];
    EXPECT_EQ(defaults_folder(folder), 2);
}

TEST(DefaultsFolder, FailuresOnTheWayDown)
{
    AppTempFolder temp;
    char folder[PATH_BUFFER_SIZE];
    {
        // A data folder so deep that "defaults" no longer fits: the parent
        // folder must not be passed off as the defaults folder.
        std::string deep = temp.path();
        // The temporary path has 22 characters and each round adds 7, so the loop stops at 246.
        // The 26 of "/Quandrel/TBX/1.0/defaults" would make 272, past the 259 that fit.
        while (deep.size() < 245)
            deep += "/deeper";
        std::filesystem::create_directories(deep);
        AppScopedEnv data("XDG_DATA_HOME", deep.c_str());
        EXPECT_EQ(defaults_folder(folder), 1);
    }
    {
        // A file where a level should be.
        std::filesystem::create_directories(temp / "files/Quandrel");
        // Quandrel is a real folder, so the walk gets past it and fails at TBX, where a file has
        // the name.
        std::ofstream(temp / "files/Quandrel/TBX") << "not a folder";
        AppScopedEnv data("XDG_DATA_HOME", (temp / "files").c_str());
        EXPECT_EQ(defaults_folder(folder), 1);
    }
}
