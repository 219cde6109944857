/*
 * Drives the file association calls against an in-memory registry and reads their effect back from
 * the raw keys, the captured shell calls and the desktop files. setClassDefault plants half-made
 * states, association_register_for completes them, and association_check_for tells them apart: 0
 * means registered for this program, 1 no type for the extension, 2 no readable command, 4 another
 * program's path and 5 a foreign type. The fixture empties the registry around each test, so no
 * state carries over.
 */
#include "app/settings/file_association.h"

#include "app/files/app_temp_folder.h"
#include "platform/testing/registry_capture.h"
#include "platform/testing/shell_capture.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace harness = tubrix_test;

namespace {

// A file that cannot be opened gives an empty text, so the searches below then fail as plain
// expectations.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed assertion leaves only this helper, not the calling test. The null value name addresses
// the key's default value.
void setClassDefault(const char* keyPath, const char* text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, keyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
}

class FileAssociation : public ::testing::Test {
protected:
    void SetUp() override { harness::useMemoryRegistry(); }
    void TearDown() override { harness::useMemoryRegistry(); }
    // Declared before dataHome, whose initializer takes this folder's path; the desktop files then
    // land here and not in the user's own data folder.
    AppTempFolder data;
    AppScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};
    harness::ShellCapture shell;
};

TEST_F(FileAssociation, CheckCodesBeforeAndAfterRegistering)
{
    const std::string program = "/opt/tubrix/bin/tubrix";
    EXPECT_EQ(association_check_for("kxj", program), 1);
    setClassDefault(".kxj", "tubrix_file");
    EXPECT_EQ(association_check_for("kxj", program), 2);
    // A command that is present but not of the quoted form that registering writes gives 3, not
    // the 2 of an absent one.
    setClassDefault("tubrix_file\\shell\\open\\command", "\"a\"\"%");
    EXPECT_EQ(association_check_for("kxj", program), 3);

    ASSERT_EQ(association_register_for("kxj", program), 0);
    EXPECT_EQ(association_check_for("kxj", program), 0);
    // The path is compared as text, case included: a shared tail or a differing capital is another
    // program.
    EXPECT_EQ(association_check_for("kxj", "bin/tubrix"), 4);
    EXPECT_EQ(association_check_for("kxj", "/opt/Tubrix/bin/tubrix"), 4);
    EXPECT_EQ(harness::registryValue(HKEY_CLASSES_ROOT, "tubrix_file\\DefaultIcon", ""),
              std::string("/opt/tubrix/bin/iconfile.ico", 29));
    EXPECT_EQ(harness::registryValue(HKEY_CLASSES_ROOT, "tubrix_file", ""),
              std::string("Tubrix Project File", 20));
}

TEST_F(FileAssociation, CommandFillingTheWholeBufferIsRead)
{
    // 252 + 7 characters: the command and its terminator take all 260 bytes.
    const std::string program = "/" + std::string(251, 'p');
    ASSERT_EQ(association_command(program).size(), 259u);
    ASSERT_EQ(association_register_for("kxj", program), 0);
    EXPECT_EQ(association_check_for("kxj", program), 0);
    // One more character makes 260 plus the terminator, 261 bytes: registering still succeeds, but
    // the check cannot read the command back.
    const std::string longer = program + "q";
    ASSERT_EQ(association_register_for("kxj", longer), 0);
    EXPECT_EQ(association_check_for("kxj", longer), 2);  // too long to read back
}

TEST_F(FileAssociation, AProgramPathTooLongToRegisterIsRefusedNotCut)
{
    const std::string program = "/opt/" + std::string(300, 'p') + "/tubrix";
    EXPECT_EQ(association_register_for("kxj", program), 3);
    // Nothing was written, so nothing reads as registered, cut or whole.
    EXPECT_FALSE(harness::registryKeyExists(HKEY_CLASSES_ROOT, ".kxj"));
    EXPECT_FALSE(harness::registryKeyExists(HKEY_CLASSES_ROOT, "tubrix_file"));
    EXPECT_EQ(association_check_for("kxj", program), 1);
    // The first 259 characters are tried too, since a cut path would have been registered under
    // exactly that text.
    EXPECT_EQ(association_check_for("kxj", program.substr(0, 259)), 1);
    EXPECT_TRUE(shell.callsOf("SHChangeNotify").empty());
    // 259 characters still fit.
    EXPECT_EQ(association_register_for("kxj", program.substr(0, 259)), 0);
}

TEST_F(FileAssociation, ForeignTypeIsReportedThenOverwritten)
{
    setClassDefault(".kxj", "otherfile");
    EXPECT_EQ(association_check_for("kxj", "/usr/bin/tubrix"), 5);
    ASSERT_EQ(association_register_for("kxj", "/usr/bin/tubrix"), 0);
    EXPECT_EQ(association_check_for("kxj", "/usr/bin/tubrix"), 0);
}

TEST_F(FileAssociation, ProgramPathWithBlanksIsQuotedAndPublished)
{
    const std::string program = "/opt/my tools/tubrix";
    ASSERT_EQ(association_register_for("kxj", program), 0);
    // The quotes keep the blank from splitting the path; 20 characters of path, 7 around it and
    // the terminator make 28.
    EXPECT_EQ(harness::registryValue(HKEY_CLASSES_ROOT, "tubrix_file\\shell\\open\\command", ""),
              std::string("\"/opt/my tools/tubrix\" \"%1\"", 28));
    EXPECT_EQ(association_check_for("kxj", program), 0);

    // The change notice went out and the desktop got its entry and MIME type.
    EXPECT_EQ(shell.callsOf("SHChangeNotify").size(), 1u);
    EXPECT_NE(fileText(data / "applications/tubrix_file.desktop").find("\nExec=\"/opt/my tools/tubrix\" %f\n"),
              std::string::npos);
    EXPECT_NE(fileText(data / "mime/packages/tubrix_file.xml").find("<glob pattern=\"*.kxj\"/>"),
              std::string::npos);
}

TEST_F(FileAssociation, RunningProgramIsComparedByItsCanonicalPath)
{
    char self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, self, sizeof self), 0u);
    EXPECT_NE(association_check("kxj"), 0);
    ASSERT_EQ(association_register("kxj"), 0);
    EXPECT_EQ(association_check("kxj"), 0);
    // The path registered for the running program is the same text that GetModuleFileNameA gives,
    // as a differing one would return 4.
    EXPECT_EQ(association_check_for("kxj", self), 0);
}

TEST_F(FileAssociation, InstallRunRegistersOnlyWhenNeeded)
{
    EXPECT_EQ(association_install("kxj"), 0);
    EXPECT_EQ(shell.callsOf("SHChangeNotify").size(), 1u);
    EXPECT_EQ(association_install("kxj"), 0);  // found registered: nothing written, no notice
    EXPECT_EQ(shell.callsOf("SHChangeNotify").size(), 1u);
}

}  // namespace
