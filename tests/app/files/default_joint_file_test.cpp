/*
 * Checks how a folder and a joint class key become a file name ending in .kxj, and that a key or
 * folder that does not qualify gives an empty string.
 */
#include "app/files/default_joint_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DefaultJointFile, PlainClassKeysOnly)
{
    EXPECT_EQ(default_joint_file("/home/u/.local/share/Quandrel/TBX/1.0/defaults", "miter"),
              "/home/u/.local/share/Quandrel/TBX/1.0/defaults/miter.kxj");
    EXPECT_EQ(default_joint_file("/d", "elbowsidebranch"), "/d/elbowsidebranch.kxj");
    // Two dots are refused even inside a name, as in x..y.
    const char* const unsafe[] = {"", ".", "..", "../x", "a/b", "a\\b", "x..y", "tab\there", nullptr};
    for (const char* key : unsafe)
        EXPECT_EQ(default_joint_file("/d", key), "") << (key ? key : "(null)");
    // The longest key accepted has 59 characters.
    EXPECT_EQ(default_joint_file("/d", std::string(59, 'c').c_str()), "/d/" + std::string(59, 'c') + ".kxj");
    EXPECT_EQ(default_joint_file("/d", std::string(60, 'c').c_str()), "");
}

TEST(DefaultJointFile, FolderMustLeaveRoomForTheName)
{
    EXPECT_EQ(default_joint_file("", "miter"), "");
    // The folder is 1 + 194 = 195 characters and "/miter.kxj" adds 10, giving 205; one more is
    // refused.
    EXPECT_EQ(default_joint_file("/" + std::string(194, 'f'), "miter").size(), 195u + 10u);
    EXPECT_EQ(default_joint_file("/" + std::string(195, 'f'), "miter"), "");
}

}  // namespace
