/*
 * Runs the Win32 registry calls against a store that lives in memory or in a file, and checks what
 * survives, what is refused and what a damaged file yields. The fixture switches to the memory
 * store before and after a test; a test that wants a file calls useRegistryFile itself. Values go
 * in through createKey and setText, and come back through the same Win32 calls or through
 * registryValue, which gives the stored bytes with the terminating NUL included.
 */
#include "platform/win_registry.h"
#include "platform/win.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/registry_capture.h"
#include "shell_temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>


namespace {
// Reads in binary so that the bytes are compared as stored. A file that cannot be opened gives an
// empty string, not a failure.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens the key if it exists and makes it, parents included, if not. A failure is only recorded,
// so the test goes on with a null handle. The caller closes the handle.
HKEY createKey(HKEY root, const char* path, REGSAM access = KEY_SET_VALUE | KEY_QUERY_VALUE)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
}

// The stored length counts the NUL: "FF0000" becomes 7 bytes. A null name sets the key's default
// value.
void setText(HKEY key, const char* name, const char* text)
{
    EXPECT_EQ(RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                             static_cast<DWORD>(std::strlen(text) + 1)),
              ERROR_SUCCESS);
}

class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override { tubrix_test::useMemoryRegistry(); }
    // Runs before the folder member is destroyed, so the store has left the file by the time its
    // folder is removed.
    void TearDown() override { tubrix_test::useMemoryRegistry(); }
    TempFolder folder;
};
}  // namespace

TEST_F(RegistryStore, ValuesSurviveARestartFromTheFile)
{
    const std::string path = folder / "config/tubrix/registry";  // folders made on first write
    tubrix_test::useRegistryFile(path);
    HKEY options = createKey(HKEY_CURRENT_USER, "Software\\Tubrix\\Options");
    setText(options, "LineColorExternal", "FF0000");
    setText(options, "Empty", "");
    // Seven bytes that a line-based text file with % escapes cannot hold as they are: a NUL
    // inside, a blank, the escape sign itself, two bytes above ASCII and a line feed.
    const BYTE odd[] = {'a', 0, ' ', '%', 0xC3, 0xA9, '\n'};
    ASSERT_EQ(RegSetValueExA(options, "name with blanks", 0, REG_BINARY, odd, sizeof odd), ERROR_SUCCESS);
    RegCloseKey(options);
    HKEY command = createKey(HKEY_CLASSES_ROOT, "tubrix_file\\shell\\open\\command");
    setText(command, nullptr, "\"/opt/my tubrix/tubrix\" \"%1\"");
    RegCloseKey(command);

    tubrix_test::useMemoryRegistry();  // forget everything in memory
    // Proves that the values read below come from the file and not from memory.
    EXPECT_FALSE(tubrix_test::registryKeyExists(HKEY_CURRENT_USER, "Software\\Tubrix"));
    tubrix_test::useRegistryFile(path);

    // Key path and value name are spelled in another case than when written, and must still match.
    EXPECT_EQ(tubrix_test::registryValue(HKEY_CURRENT_USER, "software\\TUBRIX\\options", "linecolorexternal"),
              std::string("FF0000", 7));
    EXPECT_EQ(tubrix_test::registryValue(HKEY_CURRENT_USER, "Software\\Tubrix\\Options", "Empty"), std::string(1, '\0'));
    EXPECT_EQ(tubrix_test::registryValue(HKEY_CURRENT_USER, "Software\\Tubrix\\Options", "name with blanks"),
              std::string(reinterpret_cast<const char*>(odd), sizeof odd));
    // The empty name reads the default value that was set with a null name.
    EXPECT_EQ(tubrix_test::registryValue(HKEY_CLASSES_ROOT, "tubrix_file\\shell\\open\\command", ""),
              std::string("\"/opt/my tubrix/tubrix\" \"%1\"") + '\0');
    // The hives stay apart.
    EXPECT_FALSE(tubrix_test::registryKeyExists(HKEY_CLASSES_ROOT, "Software\\Tubrix"));
}

TEST_F(RegistryStore, RewriteReplacesTheFileWholeAndLeavesNoTemporaryBehind)
{
    const std::string path = folder / "registry";
    tubrix_test::useRegistryFile(path);
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Tubrix\\Recent");
    setText(key, "FILE1", "/home/a/first.kxj");
    setText(key, "FILE1", "/home/a/second.kxj");
    // Read while the key is still open: setting a value must reach the file without waiting for
    // RegCloseKey.
    const std::string written = fileText(path);
    EXPECT_EQ(written.find("first"), std::string::npos);
    EXPECT_NE(written.find("second"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "registry");

    // When the new file cannot be written, the old one stays as it was, the
    // program goes on with the value in memory, and the user hears of it once.
    std::filesystem::create_directory(path + ".tmp." + std::to_string(getpid()));
    // A directory now has the name the store is expected to use for its temporary file, the path
    // plus ".tmp." and the process id. It cannot be opened for writing, so the save fails even for
    // a user whom file permissions would not stop.
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Settings");
    const std::size_t shown = script.transcript().size();
    setText(key, "FILE1", "/home/a/third.kxj");
    setText(key, "FILE2", "/home/a/fourth.kxj");
    // Two sets failed but one box was shown. This must stop the test on a mismatch, as back()
    // below needs an entry.
    ASSERT_EQ(script.transcript().size(), shown + 1);
    EXPECT_NE(script.transcript().back().text.find("could not be saved to " + path), std::string::npos);
    EXPECT_EQ(fileText(path), written);
    // 17 characters and the NUL make 18 bytes.
    EXPECT_EQ(tubrix_test::registryValue(HKEY_CURRENT_USER, "Software\\Tubrix\\Recent", "FILE1"),
              std::string("/home/a/third.kxj", 18));
    RegCloseKey(key);
}

TEST_F(RegistryStore, AFileThatIsNotOursStartsEmptyWithoutCrashing)
{
    const std::string path = folder / "registry";
    // The second line is a well-formed key, yet without the header on the first line nothing is
    // taken. The temporary stream closes at the end of the statement, so the text is on disk
    // before the store reads it.
    std::ofstream(path) << "garbage\nK :HKEY_CURRENT_USER\\A\nV :x 1 :%4";
    tubrix_test::useRegistryFile(path);
    EXPECT_FALSE(tubrix_test::registryKeyExists(HKEY_CURRENT_USER, "A"));

    // Our header with a damaged value line: the good lines are kept.
    std::ofstream(path) << "tubrix registry 1\nK :HKEY_CURRENT_USER\\A\nV :bad 1 :%4\nV :good 1 :ok%00\n";
    // Naming the same path again must read the file anew.
    tubrix_test::useRegistryFile(path);
    // "%00" decodes to one NUL, giving 3 bytes in all, while the "%4" of the other value is an
    // escape with a digit missing.
    EXPECT_EQ(tubrix_test::registryValue(HKEY_CURRENT_USER, "A", "good"), std::string("ok", 3));
    EXPECT_FALSE(tubrix_test::registryValue(HKEY_CURRENT_USER, "A", "bad"));
}

TEST_F(RegistryStore, MissingKeysAndValuesFailAndLeaveTheCallersDefault)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tubrix\\Options", 0, KEY_QUERY_VALUE, &key),
              ERROR_FILE_NOT_FOUND);
    // A failed open must not put anything in the caller's handle.
    EXPECT_EQ(key, nullptr);

    RegCloseKey(createKey(HKEY_CURRENT_USER, "Software\\Tubrix\\Options"));
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tubrix\\Options", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    char buffer[260] = "default";
    DWORD size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key, "PrintBW", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(buffer, "default");
    RegCloseKey(key);
}

TEST_F(RegistryStore, AValueLargerThanTheBufferFailsAndOneThatFitsIsRead)
{
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Tubrix\\Recent");
    std::string longPath(259, 'x');  // 260 bytes with its NUL
    setText(key, "FILE1", longPath.c_str());

    char buffer[260];
    std::memcpy(buffer, "default", 8);
    // One byte short of the 260 stored, the closest size that must still fail.
    DWORD size = 259;
    EXPECT_EQ(RegQueryValueExA(key, "FILE1", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_MORE_DATA);
    // On failure the size comes back as the bytes needed, so a caller can retry with a larger
    // buffer.
    EXPECT_EQ(size, 260u);
    EXPECT_STREQ(buffer, "default");

    DWORD type = 0;
    // The size is both input and output, so it is set again before the next call.
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key, "FILE1", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 260u);
    EXPECT_EQ(std::string(buffer), longPath);

    // An empty text is one NUL byte, read back as empty, not as missing.
    setText(key, "FILE2", "");
    size = sizeof buffer;
    EXPECT_EQ(RegQueryValueExA(key, "FILE2", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 1u);
    // The buffer still held the long path, so this shows that the NUL was really copied.
    EXPECT_STREQ(buffer, "");
    RegCloseKey(key);
}

TEST_F(RegistryStore, HandlesAreCheckedOnEveryCall)
{
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Tubrix\\Printer", KEY_SET_VALUE);
    setText(key, "printername", "PDF");
    DWORD size = 0;
    // Opened for setting only: reading is refused.
    EXPECT_EQ(RegQueryValueExA(key, "printername", nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);

    // The key exists already as the parent of Printer, so this opens it.
    HKEY parent = createKey(HKEY_CURRENT_USER, "Software\\Tubrix");
    // A key with subkeys is not deleted; a leaf is, and its open handle then fails.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software"), ERROR_ACCESS_DENIED);
    // Deletes Printer by another spelling while its handle is still open.
    EXPECT_EQ(RegDeleteKeyA(parent, "printer"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(parent, "Printer"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueA(key, "printername"), ERROR_KEY_DELETED);

    // The handle of a deleted key must still be closed, and closing works once.
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    setText(parent, "x", "1");
    EXPECT_EQ(RegDeleteValueA(parent, "X"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(parent, "x"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(parent);
    // A closed handle is never a key again.
    EXPECT_EQ(RegSetValueExA(parent, "y", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegSetValueExA(nullptr, "y", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1), ERROR_INVALID_HANDLE);
}
