/*
 * Checks the text settings calls, which work on the sections below Software\Tubrix of the current
 * user. Writes are seen through the raw registry, and reads through a buffer that the fixture's
 * helper fills beforehand. A read gives either the whole stored text, terminated, or the fallback,
 * and not a cut text.
 */
#include "app/settings/registry_access.h"

#include "platform/testing/registry_capture.h"
#include "platform/win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace harness = tubrix_test;

namespace {

class RegistryAccess : public ::testing::Test {
protected:
    void SetUp() override { harness::useMemoryRegistry(); }
    void TearDown() override { harness::useMemoryRegistry(); }

    std::string read(const char* section, const char* name, const char* fallback = "dflt")
    {
        char buffer[REG_VALUE_SIZE];
        // Leaves no chance zero in the buffer, so a read that did not terminate its text would
        // show trailing x characters.
        std::memset(buffer, 'x', sizeof buffer);
        reg_read(section, name, fallback, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(RegistryAccess, WrittenValuesLandUnderTheProductKey)
{
    reg_write("Options", "Resolution", "Fast");
    EXPECT_EQ(harness::registryValue(HKEY_CURRENT_USER, "Software\\Tubrix\\Options", "Resolution"),
              std::string("Fast", 5));  // stored with its terminator
    EXPECT_EQ(read("Options", "Resolution"), "Fast");
}

TEST_F(RegistryAccess, MissingOrOversizedValuesReadAsTheDefault)
{
    EXPECT_EQ(read("NoSuchSection", "PrintBW"), "dflt");
    reg_write("Options", "Other", "1");
    EXPECT_EQ(read("Options", "PrintBW"), "dflt");

    // 260 characters need 261 bytes with the terminator and are refused whole, while 259 still
    // fit.
    reg_write("Options", "Long", std::string(260, 'a').c_str());
    EXPECT_EQ(read("Options", "Long"), "dflt");
    reg_write("Options", "Fits", std::string(259, 'b').c_str());
    EXPECT_EQ(read("Options", "Fits"), std::string(259, 'b'));
}

TEST_F(RegistryAccess, EmptyStoredValueIsNotTheDefault)
{
    reg_write("Recent", "FILE1", "");
    EXPECT_EQ(read("Recent", "FILE1"), "");
}

TEST_F(RegistryAccess, ValuesWithoutTerminatorAreTerminated)
{
    // Written without reg_write, which would add the terminator these two values must lack.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Tubrix\\Options", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Raw", 0, REG_BINARY, reinterpret_cast<const BYTE*>("abc"), 3);
    RegSetValueExA(key, "Full", 0, REG_BINARY, reinterpret_cast<const BYTE*>(std::string(260, 'z').data()), 260);
    RegCloseKey(key);
    EXPECT_EQ(read("Options", "Raw"), "abc");
    EXPECT_EQ(read("Options", "Full"), "dflt");  // no room for the terminator
}

TEST_F(RegistryAccess, DeletingValuesAndKeys)
{
    reg_write("Recent", "FILE1", "a");
    reg_deletevalue("Recent", "FILE1");
    EXPECT_EQ(read("Recent", "FILE1"), "dflt");
    // A section name may hold a backslash and so reach a nested key, which the delete names as
    // parent and child.
    reg_write("Printer\\Sub", "x", "1");
    reg_deletekey("Printer", "Sub");
    EXPECT_FALSE(harness::registryKeyExists(HKEY_CURRENT_USER, "Software\\Tubrix\\Printer\\Sub"));
}

}  // namespace
