// The store's file in bad shape and shared: files that cannot be read (or
// only in part) are kept aside and never overwritten, the limits of the
// registry hold on reading and writing, and two instances writing the same
// store keep each other's changes.
#include "platform/system/internal_registry_store.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/registry_capture.h"
#include "platform/win.h"
#include "shell_temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tubrix_platform::shellarea::Hive;
using tubrix_platform::shellarea::RegistryValue;
using Store = tubrix_platform::shellarea::RegistryStore;

namespace {

// The first line of every valid store. Without it nothing in the file is taken over, even if
// well-formed lines follow.
const std::string HEADER = "tubrix registry 1\n";

// Reads in binary so that line ends and zero bytes compare exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text)
{
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the caller opens the store. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// Tests compare the whole set of names, so a leftover temporary or an unexpected ".damaged" file
// fails them as surely as a missing file does.
std::set<std::string> namesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Writes one text value through the calls the program uses.
LONG setText(const char* keyPath, const char* name, const std::string& text)
{
    HKEY key = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                  nullptr, &key, nullptr);
    if (result != ERROR_SUCCESS)
        return result;
    // The size counts the terminator, so a text of n characters takes n + 1 bytes. The size limits
    // tested further down depend on that extra byte.
    result = RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                            static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return result;
}

// Takes off one closing zero byte, so that texts compare without their terminator. A missing value
// stays an empty optional, which is unequal to any text, including "".
std::optional<std::string> textOf(const std::string& keyPath, const std::string& name)
{
    auto bytes = tubrix_test::registryValue(HKEY_CURRENT_USER, keyPath, name);
    if (bytes && !bytes->empty() && bytes->back() == '\0')
        bytes->pop_back();
    return bytes;
}

// Builds a value for direct use with a Store. Unlike setText it adds no terminator, so the data is
// exactly the characters given.
RegistryValue textValue(const std::string& name, const std::string& text)
{
    RegistryValue value;
    value.name = name;
    value.type = REG_SZ;
    value.data.assign(text.begin(), text.end());
    return value;
}

// Runs fn in a child process without root's right to read anything: as the
// user "nobody" when this is root (after handing it the folder), else as
// this user. The result is fn's.
int runUnprivileged(const std::string& folder, const std::function<int()>& fn)
{
    if (::geteuid() == 0) {
        // The other user must be able to pass through each folder from the test's own up to, but
        // not including, /tmp. Execute permission is enough for that and does not let it list
        // them.
        for (fs::path up = folder; up.has_relative_path() && up != "/tmp"; up = up.parent_path())
            fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
        // Owning the folder lets the child rename and create files in it. The codes 97, 98 and 99
        // mark failures of this helper, so fn should return other numbers.
        if (::chown(folder.c_str(), 65534, 65534) != 0)
            return 97;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        // The order matters: groups go first, then the group id, then the user id, because after
        // setuid the process no longer has the right to change its groups.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(99);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status of its own, so it is reported as 98.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

class RegistryFile : public ::testing::Test {
protected:
    // Both ends of a test switch to the registry in memory, so no test starts on the store of the
    // one before, and the file is let go before its folder is removed.
    void SetUp() override { tubrix_test::useMemoryRegistry(); }
    void TearDown() override { tubrix_test::useMemoryRegistry(); }
    // Must stay declared before path, whose initializer uses it: members are initialized in the
    // order of their declaration.
    TempFolder folder;
    std::string path = folder / "registry";
};

}  // namespace

TEST_F(RegistryFile, ASettingsPathThatIsAFolderIsLeftAloneAndTheRunGoesOnInMemory)
{
    fs::create_directory(path);
    tubrix_test::useRegistryFile(path);  // reading it throws nothing
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Settings");
    EXPECT_EQ(setText("Software\\Tubrix\\Options", "PrintBW", "1"), ERROR_SUCCESS);
    ASSERT_EQ(script.transcript().size(), 1u);
    EXPECT_NE(script.transcript()[0].text.find(path + " could not be read (it is not a file)"), std::string::npos)
        << script.transcript()[0].text;
    EXPECT_EQ(textOf("Software\\Tubrix\\Options", "PrintBW"), "1");
    // Told once; the folder is as it was.
    EXPECT_EQ(setText("Software\\Tubrix\\Options", "PrintBW", "0"), ERROR_SUCCESS);
    EXPECT_EQ(script.transcript().size(), 1u);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"registry"});
}

TEST_F(RegistryFile, LineEndsAndStrayPercentSignsReadAsTheyPlainlyMean)
{
    struct Case {
        std::string text;
        std::string key, name, value;
    };
    // A percent sign is an escape only when two hex digits follow. In "50%_off%20now%00" the first
    // stays as it is, "%20" becomes a space and "%00" the terminator, which textOf removes. The
    // same holds in key names, as "A%zz" shows.
    const Case cases[] = {
        {"tubrix registry 1\r\nK :HKEY_CURRENT_USER\\Software\\Tubrix\\Recent\r\nV :FILE1 1 :/home/a/x.kxj%00\r\n",
         "Software\\Tubrix\\Recent", "FILE1", "/home/a/x.kxj"},
        {HEADER + "K :HKEY_CURRENT_USER\\Software\\Tubrix\\Options\nV :Note 1 :50%_off%20now%00\n",
         "Software\\Tubrix\\Options", "Note", "50%_off now"},
        {HEADER + "K :HKEY_CURRENT_USER\\A%zz\nV :v 1 :%g1%00\n", "A%zz", "v", "%g1"},
    };
    for (const Case& c : cases) {
        // The extra key after each case shows that reading goes on correctly past the odd line. In
        // the first case it also mixes both kinds of line end in one file.
        writeText(path, c.text + "K :HKEY_CURRENT_USER\\Other\nV :kept 1 :yes%00\n");
        tubrix_test::useRegistryFile(path);
        EXPECT_EQ(textOf(c.key, c.name), c.value) << c.text;
        EXPECT_EQ(textOf("Other", "kept"), "yes") << c.text;
        EXPECT_EQ(tubrix_test::registryNotice(), "") << c.text;
        EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"registry"});
    }
}

TEST_F(RegistryFile, AStoreThatCannotBeReadIsKeptAsideAndNeverOverwritten)
{
    const std::string good = "K :HKEY_CURRENT_USER\\Software\\Tubrix\\Recent\nV :FILE1 1 :/home/a/kept.kxj%00\n";
    struct Case {
        const char* what;
        std::string text;
        bool goodLinesKept;
    };
    // The first two cases lack the header, so nothing is kept although the first holds a good
    // value. In the others only the bad part is dropped, whether the good lines stand before it or
    // after it.
    const Case cases[] = {
        {"not a store", "garbage\n" + good, false},
        {"an empty file", "", false},
        {"a line cut short", HEADER + good + "V :FILE2 1 :/home/a/cu%4", true},
        {"a line of no kind", HEADER + good + "X :what\n", true},
        {"a value of no key", HEADER + "V :lost 1 :x%00\n" + good, true},
        {"a key too deep", HEADER + "K :HKEY_CURRENT_USER" + [] {
             std::string deep;
             for (int i = 0; i < 35000; ++i)
                 deep += "\\k";
             return deep;
         }() + "\nV :deep 1 :x%00\n" + good,
         true},
        {"a key name too long", HEADER + "K :HKEY_CURRENT_USER\\" + std::string(256, 'n') + "\n" + good, true},
    };
    for (const Case& c : cases) {
        // Each case starts in an empty folder, since the ".damaged" file of the previous case
        // would otherwise still be there when names are compared.
        fs::remove_all(folder.path());
        fs::create_directory(folder.path());
        writeText(path, c.text);
        tubrix_test::useRegistryFile(path);
        // Comparing the optional gives false for a missing value, so one check covers both the
        // cases that keep the good line and those that lose it.
        EXPECT_EQ(textOf("Software\\Tubrix\\Recent", "FILE1") == "/home/a/kept.kxj", c.goodLinesKept) << c.what;

        tubrix_test::ModalScript script;
        script.answer("MessageBox", IDOK, "Settings");
        // Notices are counted from here, so the check below measures only what the two writes add:
        // the first brings the notice, the second must stay silent.
        const std::size_t shown = script.transcript().size();
        EXPECT_EQ(setText("Software\\Tubrix\\Options", "PrintBW", "1"), ERROR_SUCCESS);
        EXPECT_EQ(setText("Software\\Tubrix\\Options", "Annotate", "1"), ERROR_SUCCESS);
        ASSERT_EQ(script.transcript().size(), shown + 1) << c.what;  // told once
        EXPECT_NE(script.transcript().back().text.find("kept as " + path + ".damaged"), std::string::npos)
            << script.transcript().back().text;
        EXPECT_EQ(fileText(path + ".damaged"), c.text) << c.what;

        // The new store holds what was readable and the new values, and reads
        // back whole.
        tubrix_test::useRegistryFile(path);
        EXPECT_EQ(tubrix_test::registryNotice(), "") << c.what;
        EXPECT_EQ(textOf("Software\\Tubrix\\Options", "Annotate"), "1") << c.what;
        EXPECT_EQ(textOf("Software\\Tubrix\\Recent", "FILE1") == "/home/a/kept.kxj", c.goodLinesKept) << c.what;
        // The path of 35000 levels alone takes 70000 bytes, so a small file proves that the
        // refused key was not carried into the new store.
        EXPECT_LT(fileText(path).size(), 1000u) << c.what;
        EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"registry", "registry.damaged"})) << c.what;
    }
}

TEST_F(RegistryFile, WhatCouldBeReadOfAStoreSurvivesTheNextStartWithNothingChanged)
{
    const std::string good = "K :HKEY_CURRENT_USER\\Software\\Tubrix\\Recent\nV :FILE1 1 :/home/a/kept.kxj%00\n";
    writeText(path, HEADER + good + "V :FILE2 1 :/home/a/cu%4");
    // No value is set in this test, so opening the damaged file must itself write the readable
    // part to a new store. If that waited for a change, the next start would find only the
    // ".damaged" file.
    tubrix_test::useRegistryFile(path);
    EXPECT_NE(tubrix_test::registryNotice().find("What could be read is in use"), std::string::npos);
    EXPECT_EQ(textOf("Software\\Tubrix\\Recent", "FILE1"), "/home/a/kept.kxj");
    // The next start, no setting having changed: the value is there, and
    // there is nothing to tell.
    tubrix_test::useMemoryRegistry();
    tubrix_test::useRegistryFile(path);
    EXPECT_EQ(tubrix_test::registryNotice(), "");
    EXPECT_EQ(textOf("Software\\Tubrix\\Recent", "FILE1"), "/home/a/kept.kxj");
    EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"registry", "registry.damaged"}));
}

TEST_F(RegistryFile, AWideStoreWithinTheLimitsIsReadAndWrittenInItsOwnSize)
{
    // 20 keys of 512 levels of 255 characters, a value at the bottom of each.
    std::string text = HEADER;
    for (int k = 0; k < 20; ++k) {
        text += "K :HKEY_CURRENT_USER";
        // Each level takes 256 bytes: a backslash, 252 letters and three digits. The digits run
        // from 100 to 611, so their width never varies. With 512 levels and 20 keys that makes
        // 2621440 bytes of paths.
        for (std::size_t level = 0; level < tubrix_platform::shellarea::REGISTRY_DEPTH_MAX; ++level)
            text += "\\" + std::string(tubrix_platform::shellarea::REGISTRY_KEY_NAME_MAX - 3, 'a' + k % 26) +
                    std::to_string(100 + level % 900);
        text += "\nV :v 1 :" + std::to_string(k) + "%00\n";
    }
    ASSERT_GT(text.size(), 2500000u);
    writeText(path, text);
    tubrix_test::useRegistryFile(path);
    EXPECT_EQ(tubrix_test::registryNotice(), "");
    ASSERT_EQ(setText("Software\\Tubrix\\Options", "PrintBW", "1"), ERROR_SUCCESS);
    EXPECT_EQ(Store::current().saveNotice(), "");
    // Rewritten, with the new value, in about the size it had.
    const std::string written = fileText(path);
    EXPECT_NE(written.find("PrintBW"), std::string::npos);
    // This bound fails if the levels in between, which hold no values, get lines of their own.
    // Writing each of the 512 prefixes of all 20 keys would take about 670 MB, far beyond the cap
    // on what can be read back.
    EXPECT_LT(written.size(), text.size() + 1000);
    tubrix_test::useMemoryRegistry();
    tubrix_test::useRegistryFile(path);
    // Opening a store that is in good shape must not rewrite it.
    EXPECT_EQ(fileText(path), written);
    EXPECT_EQ(textOf("Software\\Tubrix\\Options", "PrintBW"), "1");
}

TEST_F(RegistryFile, AWriteKeepsTheModeAndALinkAndAFailedOneIsToldOnce)
{
    // The mode of the file stays.
    writeText(path, HEADER);
    // Set explicitly so that the umask has no say. A newly created replacement file would not have
    // this mode unless the write carried it over.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    tubrix_test::useRegistryFile(path);
    ASSERT_EQ(setText("Software\\Tubrix\\Options", "PrintBW", "1"), ERROR_SUCCESS);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_NE(fileText(path).find("PrintBW"), std::string::npos);

    // A store that is a link is written to what the link names, relative
    // links from the link's folder; the link stays.
    fs::create_directory(folder / "real");
    const std::string target = folder / "real/store";
    writeText(target, HEADER);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = folder / "linked";
    // The link's text is relative, so it must be resolved from the link's folder. Taken from the
    // working directory, it would name some other place.
    fs::create_symlink("real/store", link);
    tubrix_test::useRegistryFile(link);
    ASSERT_EQ(setText("Software\\Tubrix\\Options", "Annotate", "1"), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(fileText(target).find("Annotate"), std::string::npos);
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    // Nothing but the store itself may remain beside the target, so any helper file of the write
    // is gone.
    EXPECT_EQ(namesIn(folder / "real"), std::set<std::string>{"store"});

    // A write the file system refuses (a file size limit stands in for a full
    // disk): the file stays, the user hears of it once.
    tubrix_test::useRegistryFile(path);
    const std::string before = fileText(path);
    // The file size limit, the ignored signal and the hook would affect every later test, so they
    // are set in a child that ends with this check.
    const pid_t child = ::fork();
    if (child == 0) {
        // Static because the hook's lambda captures nothing and could not reach a local variable
        // otherwise.
        static int shown = 0;
        tubrix_platform::setModalHook([](const tubrix_platform::ModalEvent& event, tubrix_platform::ModalAnswer& answer) {
            if (event.text.find("could not be saved") != std::string::npos)
                ++shown;
            answer.result = IDOK;
            return true;
        });
        ::signal(SIGXFSZ, SIG_IGN);
        // Any file the child writes may hold at most 64 bytes, less than a single one of the
        // 100-character values. With SIGXFSZ ignored, the oversized write returns the error "File
        // too large" instead of ending the process.
        const rlimit small{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &small);
        tubrix_test::useRegistryFile(path);
        for (int i = 0; i < 3; ++i)
            setText("Software\\Tubrix\\Options", ("Value" + std::to_string(i)).c_str(), std::string(100, 'x'));
        ::_exit(shown == 1 && Store::current().saveNotice().find("File too large") != std::string::npos ? 0 : 1);
    }
    int exit = 0;
    ::waitpid(child, &exit, 0);
    EXPECT_TRUE(WIFEXITED(exit) && WEXITSTATUS(exit) == 0) << exit;
    EXPECT_EQ(fileText(path), before);
    // Three writes failed part way, and each must have removed its temporary file.
    for (const std::string& name : namesIn(folder.path()))
        EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
}

TEST_F(RegistryFile, AStoreBeyondTheSizeCapIsNotReadButKeptAside)
{
    {
        std::ofstream big(path, std::ios::binary);
        big << HEADER;
    }
    // One byte over the cap, behind a correct header, so that size is the first thing wrong with
    // the file.
    fs::resize_file(path, tubrix_platform::shellarea::REGISTRY_FILE_MAX + 1);  // sparse: no disk taken
    tubrix_test::useRegistryFile(path);
    EXPECT_NE(tubrix_test::registryNotice().find("larger than the 64 MB"), std::string::npos)
        << tubrix_test::registryNotice();
    // The full size shows that the file was set aside whole and not cut to the cap.
    EXPECT_EQ(fs::file_size(path + ".damaged"), tubrix_platform::shellarea::REGISTRY_FILE_MAX + 1);
    tubrix_test::ModalScript script;
    script.answer("MessageBox", IDOK, "Settings");
    EXPECT_EQ(setText("Software\\Tubrix\\Options", "PrintBW", "1"), ERROR_SUCCESS);
    EXPECT_LT(fs::file_size(path), 1000u);
}

TEST_F(RegistryFile, AStoreThisUserMayNotReadIsKeptAsideNotOverwritten)
{
    const std::string text = HEADER + "K :HKEY_CURRENT_USER\\Software\\Tubrix\\Options\nV :PrintBW 1 :1%00\n";
    writeText(path, text);
    // Root can read a file whatever its mode, so the test has to run the store as another user to
    // see the refusal. Setting the file aside needs rights on the folder only, not on the file.
    fs::permissions(path, fs::perms::none);
    const int result = runUnprivileged(folder.path(), [&] {
        tubrix_platform::setModalHook([](const tubrix_platform::ModalEvent&, tubrix_platform::ModalAnswer& answer) {
            answer.result = IDOK;  // the child has no script to answer the notice
            return true;
        });
        tubrix_test::useRegistryFile(path);
        // The results tell the two failures apart: 1 for a missing notice and 2 for a write that
        // did not succeed.
        if (tubrix_test::registryNotice().find("no permission to read it") == std::string::npos)
            return 1;
        return setText("Software\\Tubrix\\Options", "Annotate", "1") == ERROR_SUCCESS ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    // The file set aside still has no permissions at all, so its owner needs the right to read
    // before the content can be compared.
    fs::permissions(path + ".damaged", fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(fileText(path + ".damaged"), text);
    EXPECT_NE(fileText(path).find("Annotate"), std::string::npos);
}

TEST_F(RegistryFile, KeysAndValuesBeyondTheLimitsAreRefusedAndThoseWithinThemKept)
{
    tubrix_test::useRegistryFile(path);
    std::string deepest;
    // Builds 512 levels, 511 of one character and the last of 255, so depth and name length reach
    // their limits in one key. Each of the next two calls goes just one step past one of them.
    for (int i = 0; i < 512; ++i) {
        if (i > 0)
            deepest += '\\';
        deepest.append(i == 511 ? 255 : 1, 'k');
    }
    EXPECT_EQ(setText(deepest.c_str(), "at", "the limits"), ERROR_SUCCESS);
    EXPECT_EQ(setText((deepest + "\\one more").c_str(), "v", "x"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(setText(("Software\\" + std::string(256, 'n')).c_str(), "v", "x"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(setText("Software", std::string(16384, 'v').c_str(), "x"), ERROR_INVALID_PARAMETER);
    // With its terminator this text takes 1048577 bytes, one more than the limit of 1 MB. The next
    // one is a character shorter and fills the limit exactly.
    EXPECT_EQ(setText("Software", "big", std::string(1024 * 1024, 'b')), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(setText("Software", "fits", std::string(1024 * 1024 - 1, 'b')), ERROR_SUCCESS);

    // Opening the file again makes the checks read what was written to disk and not what was held
    // in memory.
    tubrix_test::useRegistryFile(path);
    EXPECT_EQ(tubrix_test::registryNotice(), "");
    EXPECT_EQ(textOf(deepest, "at"), "the limits");
    EXPECT_EQ(textOf("Software", "fits")->size(), 1024u * 1024 - 1);
    EXPECT_FALSE(tubrix_test::registryKeyExists(HKEY_CURRENT_USER, "Software\\" + std::string(256, 'n')));
}

TEST_F(RegistryFile, TwoInstancesKeepEachOthersChanges)
{
    // Both read the store before either writes.
    writeText(path, HEADER + "K :HKEY_CURRENT_USER\\Recent\nV :FILE1 1 :old%00\nV :gone 1 :x%00\n");
    // Two Store objects in one process act as two running programs. Each has its own copy in
    // memory, and the file is all they share.
    Store first, second;
    first.useFile(path);
    second.useFile(path);
    first.setValue(Hive::CurrentUser, {"Recent"}, textValue("FILE1", "from the first"));
    first.setValue(Hive::CurrentUser, {"Recent"}, textValue("class_miter", "7"));
    // The second's copy dates from before the first's writes. Writing it out as it stands would
    // undo them, so the store has to take in the file's present content before adding its own
    // change.
    second.setValue(Hive::CurrentUser, {"Recent"}, textValue("class_bevel", "3"));
    EXPECT_EQ(second.deleteValue(Hive::CurrentUser, {"Recent"}, "gone"), ERROR_SUCCESS);
    bool created = false;
    ASSERT_TRUE(second.create(Hive::CurrentUser, {"Printer", "Sub"}, created));
    // A key the second gave a subkey is not deleted by the first.
    EXPECT_EQ(first.deleteKey(Hive::CurrentUser, {"Printer"}), ERROR_ACCESS_DENIED);

    Store later;
    later.useFile(path);
    const auto* recent = later.find(Hive::CurrentUser, {"Recent"});
    ASSERT_NE(recent, nullptr);
    std::set<std::string> names;
    // The map is keyed by the folded name, while value.name keeps the spelling it was written
    // with. The set checks the spelling, and the count at the end of the test looks up the folded
    // form "CLASS_MITER".
    for (const auto& [folded, value] : recent->values)
        names.insert(value.name + "=" + std::string(value.data.begin(), value.data.end()));
    EXPECT_EQ(names, (std::set<std::string>{"FILE1=from the first", "class_bevel=3", "class_miter=7"}));
    EXPECT_NE(later.find(Hive::CurrentUser, {"Printer", "Sub"}), nullptr);
    // Each instance sees what the other wrote at its next look.
    EXPECT_NE(first.find(Hive::CurrentUser, {"Printer", "Sub"}), nullptr);
    const auto* seen = second.find(Hive::CurrentUser, {"Recent"});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->values.count("CLASS_MITER"), 1u);
}

TEST_F(RegistryFile, TwoProgramsStartedTogetherLoseNothing)
{
    for (int round = 0; round < 5; ++round) {
        // Each round begins without a file, so the two programs also compete to create it.
        fs::remove(path);
        // The pipe serves as a starting gate and carries no data. A read on it returns 0 only when
        // every write end is closed, which is why each child closes its own copy first.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> children;
        for (const char* who : {"A", "B"}) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(go[1]);
                // The store is opened before the wait, so both children have seen it empty before
                // either writes.
                tubrix_test::useRegistryFile(path);
                char start = 0;
                if (::read(go[0], &start, 1) != 0)
                    ::_exit(3);
                for (int i = 0; i < 20; ++i)
                    if (setText("Software\\Tubrix\\Recent", (std::string(who) + std::to_string(i)).c_str(), who) !=
                        ERROR_SUCCESS)
                        ::_exit(2);
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);  // both start at once
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // Opens the file afresh in the parent and looks for all 40 values, 20 from each child. A
        // write based on a stale copy would show up as a missing one.
        tubrix_test::useRegistryFile(path);
        for (const char* who : {"A", "B"})
            for (int i = 0; i < 20; ++i)
                EXPECT_EQ(textOf("Software\\Tubrix\\Recent", std::string(who) + std::to_string(i)), who)
                    << "round " << round << " " << who << i;
        EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"registry"});
    }
}

TEST_F(RegistryFile, TemporariesOfKilledWritesGoAtTheNextWrite)
{
    tubrix_test::useRegistryFile(path);
    // Of these five files only the first two may go: one starts with the header, the other is
    // empty, and both are named after this store with a number at the end. The third has foreign
    // content, the fourth has no number and the last belongs to another name, so they stay.
    writeText(path + ".tmp.99999", HEADER + "K :HKEY_CURRENT_USER\\half");
    writeText(path + ".tmp.123", "");
    writeText(path + ".tmp.7", "someone else's notes");
    writeText(path + ".tmpx", HEADER);
    writeText(folder / "other.tmp.5", HEADER);
    EXPECT_EQ(setText("Software\\Tubrix\\Options", "PrintBW", "1"), ERROR_SUCCESS);
    EXPECT_EQ(namesIn(folder.path()),
              (std::set<std::string>{"registry", "registry.tmp.7", "registry.tmpx", "other.tmp.5"}));
}

namespace {
// Holds the store folder's lock as another instance in the middle of a
// write would, until released or destroyed.
class BusyLock {
public:
    // An flock lock belongs to the open file description, so one taken here also shuts out a Store
    // in the same process that opens the folder for itself. That lets these tests do without a
    // second process.
    explicit BusyLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        // Without LOCK_NB this waits until the lock is free. A failed open leaves held_ false,
        // which the tests assert on before they go on.
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
    }
    ~BusyLock() { release(); }
    bool held() const { return held_; }
    void release()
    {
        // Closing the descriptor gives up the lock. Setting it to -1 makes a second call harmless,
        // as happens when the destructor runs after an explicit release.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        held_ = false;
    }

private:
    int fd_ = -1;
    bool held_ = false;
};

// Returns a text in brackets when the key or the value is missing, so a failed comparison says
// which. The lookup itself can make the store take in what others have written, so calling this is
// more than a passive check.
std::string valueText(Store& store, const std::vector<std::string>& levels, const std::string& name)
{
    const auto* key = store.find(Hive::CurrentUser, levels);
    if (!key)
        return "(no key)";
    // The map's keys are folded names, so the exact spelling is searched for among the values.
    for (const auto& [folded, value] : key->values)
        if (value.name == name) {
            std::string text(value.data.begin(), value.data.end());
            if (!text.empty() && text.back() == '\0')
                text.pop_back();  // as a text value is stored
            return text;
        }
    return "(no value)";
}
}  // namespace

TEST_F(RegistryFile, AChangeThatFoundTheLockBusyIsWrittenWhenTheStoreEnds)
{
    writeText(path, HEADER);
    {
        Store instance;
        instance.useFile(path);
        BusyLock busy(folder.path());
        ASSERT_TRUE(busy.held());
        // The call cannot write while the lock is held, so the change stays pending in this
        // instance and shows in its memory but not in the file.
        instance.setValue(Hive::CurrentUser, {"Options"}, textValue("PrintBW", "1"));
        EXPECT_EQ(fileText(path).find("PrintBW"), std::string::npos) << "the lock was busy";
        EXPECT_EQ(valueText(instance, {"Options"}, "PrintBW"), "1") << "kept in memory meanwhile";
        // The lock must be free before the block ends, because the destructor of instance makes
        // the last attempt to write the pending change.
        busy.release();
    }  // the program ends with nothing else changed
    Store later;
    later.useFile(path);
    EXPECT_EQ(valueText(later, {"Options"}, "PrintBW"), "1");
}

TEST_F(RegistryFile, WhatWasKeptOfADamagedStoreNeverGoesOverAnotherInstancesNewerValues)
{
    // The cut escape at the end damages only FILE3, so FILE1 and FILE2 are what the first instance
    // keeps.
    writeText(path, HEADER + "K :HKEY_CURRENT_USER\\Recent\nV :FILE1 1 :old%00\nV :FILE2 1 :kept%00\nV :FILE3 1 :cu%4");
    // Taken before the first instance opens the file, so that the values it kept exist only in its
    // memory while the second instance starts.
    BusyLock busy(folder.path());
    ASSERT_TRUE(busy.held());
    Store first;
    first.useFile(path);  // sets the file aside; writing back what was kept finds the lock busy
    ASSERT_NE(first.notice().find("What could be read is in use"), std::string::npos) << first.notice();
    // The damaged file has been moved away and nothing has replaced it yet, so the second instance
    // finds no store.
    EXPECT_FALSE(fs::exists(path));
    busy.release();

    // Another instance starts on the empty store and writes a newer FILE1.
    Store second;
    second.useFile(path);
    second.setValue(Hive::CurrentUser, {"Recent"}, textValue("FILE1", "newer"));
    ASSERT_NE(fileText(path).find("newer"), std::string::npos);

    // The first takes in the other's write at its next look; what it kept
    // fills in only what the other did not write, and its own change wins.
    EXPECT_EQ(valueText(first, {"Recent"}, "FILE1"), "newer");
    EXPECT_EQ(valueText(first, {"Recent"}, "FILE2"), "kept");
    first.setValue(Hive::CurrentUser, {"Recent"}, textValue("FILE2", "mine"));
    Store later;
    later.useFile(path);
    // The first's write of FILE2 goes out together with the merged values, so it must not bring
    // back the "old" FILE1.
    EXPECT_EQ(valueText(later, {"Recent"}, "FILE1"), "newer");
    EXPECT_EQ(valueText(later, {"Recent"}, "FILE2"), "mine");
}
