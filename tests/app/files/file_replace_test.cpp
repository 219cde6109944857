// Saving a whole file: what reaches the disk and in which order, the files
// that are written in place, the temporaries killed saves leave behind, and
// the system's reason a save fails.
#include "app/files/file_replace.h"
#include "app/files/saving_temporaries.h"

#include "app_temp_folder.h"
#include "disk_faults.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstring>
#include <memory>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utime.h>
#include <vector>

namespace fs = std::filesystem;

// The calls that make a save durable, seen from the program: while a test
// records, each fsync and rename of the process is noted with the path it
// concerns, then passed on.
namespace {
bool recordingDiskCalls = false;
std::vector<std::string> diskCalls;

std::string path_of_descriptor(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string("?");
}
}  // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto next = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    if (recordingDiskCalls)
        diskCalls.push_back("fsync " + path_of_descriptor(fd));
    return next(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    if (recordingDiskCalls)
        diskCalls.push_back(std::string("rename ") + from + " " + to);
    return next(from, to);
}

namespace {

std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

ino_t inode_of(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Runs fn where it cannot make new files in `folder`: as root in a child
// process of the unprivileged user "nobody" (root may write anywhere),
// otherwise with the folder made read-only. The result is fn's.
int run_without_new_files_in(const std::string& folder, const std::function<int()>& fn)
{
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        const int result = fn();
        fs::permissions(folder, fs::perms::owner_all);
        return result;
    }
    // The user must be able to reach the folder.
    for (fs::path up = folder; up.has_relative_path() && up != "/tmp"; up = up.parent_path())
        fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

}  // namespace

TEST(FileReplace, TheNewFileIsOnDiskBeforeItReplacesTheOldAndTheRenameAfter)
{
    AppTempFolder temp;
    const std::string path = temp / "joint.kxj";
    write_bytes(path, "old");
    diskCalls.clear();
    recordingDiskCalls = true;
    const int written = write_file_replacing(path.c_str(), "<tubrix new>");
    recordingDiskCalls = false;
    ASSERT_EQ(written, 0);
    EXPECT_EQ(read_bytes(path), "<tubrix new>");

    // fsync of the temporary, the rename over the file, fsync of the folder.
    ASSERT_EQ(diskCalls.size(), 3u);
    const std::string temporary = diskCalls[0].substr(6);
    EXPECT_EQ(diskCalls[0].rfind("fsync " + path + ".saving", 0), 0u) << diskCalls[0];
    EXPECT_EQ(diskCalls[1], "rename " + temporary + " " + path);
    EXPECT_EQ(diskCalls[2], "fsync " + temp.path());
}

TEST(FileReplace, FilesThatAReplacementWouldBreakAreWrittenInPlace)
{
    AppTempFolder temp;
    // A file with a second name: both names see the new bytes.
    const std::string linked = temp / "linked.kxj";
    write_bytes(linked, "first version");
    ASSERT_EQ(::link(linked.c_str(), (temp / "other name.kxj").c_str()), 0);
    const ino_t inode = inode_of(linked);
    diskCalls.clear();
    recordingDiskCalls = true;
    ASSERT_EQ(write_file_replacing(linked.c_str(), "second"), 0);
    recordingDiskCalls = false;
    EXPECT_EQ(read_bytes(temp / "other name.kxj"), "second");
    EXPECT_EQ(inode_of(linked), inode);
    EXPECT_EQ(diskCalls, std::vector<std::string>{"fsync " + linked});

    // A full disk (here: the file size limit) refuses the longer text before
    // an old byte is touched.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const int refused = write_file_replacing(linked.c_str(), std::string(100, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(read_bytes(linked), "second");

    // A file of another user that this one may write keeps its owner.
    if (::geteuid() == 0) {
        const std::string shared = temp / "shared.kxj";
        write_bytes(shared, "theirs");
        ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
        ASSERT_EQ(write_file_replacing(shared.c_str(), "ours too"), 0);
        struct stat status {};
        ASSERT_EQ(::stat(shared.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(read_bytes(shared), "ours too");
    }
    std::set<std::string> expected = {"linked.kxj", "other name.kxj"};
    if (::geteuid() == 0)
        expected.insert("shared.kxj");
    EXPECT_EQ(names_in(temp.path()), expected);  // no temporary left
}

TEST(FileReplace, AFolderWhereNoNewFileCanBeMadeIsWrittenInPlace)
{
    AppTempFolder temp;
    const std::string folder = temp / "shared";
    fs::create_directory(folder);
    const std::string path = folder + "/joint.kxj";
    write_bytes(path, "before");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);  // the file is nobody's, the folder root's
    }
    const ino_t inode = inode_of(path);
    EXPECT_EQ(run_without_new_files_in(folder, [&] { return write_file_replacing(path.c_str(), "after the save"); }),
              0);
    EXPECT_EQ(read_bytes(path), "after the save");
    EXPECT_EQ(inode_of(path), inode);
    EXPECT_EQ(names_in(folder), std::set<std::string>{"joint.kxj"});

    // A new file cannot be made there at all.
    EXPECT_EQ(run_without_new_files_in(folder, [&] { return write_file_replacing((folder + "/new.kxj").c_str(), "x"); }),
              1);
    EXPECT_EQ(names_in(folder), std::set<std::string>{"joint.kxj"});
}

TEST(FileReplace, StaleTemporariesOfThisProgramGoAtTheNextSaveToTheirFolder)
{
    AppTempFolder temp;
    const std::string joint = "<tubrix version=\"1.0\" numjoints=\"1\">\r\n<joint class=\"miter\"";
    // A save killed part way: its process ended with the temporary written
    // half, and with it its lock.
    const pid_t child = ::fork();
    if (child == 0) {
        std::string name;
        const int fd = create_saving_temporary(temp / "killed.kxj", name);
        const bool wrote = fd >= 0 && ::write(fd, joint.data(), joint.size()) == static_cast<ssize_t>(joint.size());
        ::_exit(wrote ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    write_bytes(temp / "image.bmp.saving12", "BM\x36\x00");          // a killed image save
    write_bytes(temp / "old.kxj.saving3", "");                         // empty, two minutes old
    const utimbuf longAgo{std::time(nullptr) - 120, std::time(nullptr) - 120};
    ::utime((temp / "old.kxj.saving3").c_str(), &longAgo);
    write_bytes(temp / "fresh.kxj.saving4", "");                       // a save that only just began
    write_bytes(temp / "notes.saving2", "the fitter's own notes");     // not what this program writes
    write_bytes(temp / "plan.saving", joint);                          // no number: not a temporary name
    ::symlink((temp / "elsewhere").c_str(), (temp / "link.kxj.saving5").c_str());
    // A save of another instance still running holds its temporary locked.
    std::string liveName;
    const int live = create_saving_temporary(temp / "live.kxj", liveName);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::write(live, joint.data(), joint.size()), static_cast<ssize_t>(joint.size()));
    // Another folder is not looked at.
    const std::string elsewhere = temp / "sub";
    fs::create_directory(elsewhere);
    write_bytes(elsewhere + "/x.kxj.saving1", joint);

    const std::set<std::string> before = names_in(temp.path());
    ASSERT_EQ(before.size(), 9u);
    ASSERT_EQ(write_file_replacing((temp / "saved.kxj").c_str(), joint), 0);
    std::set<std::string> expected = before;
    for (const char* gone : {"image.bmp.saving12", "old.kxj.saving3"})
        expected.erase(gone);
    for (const std::string& name : before)
        if (name.rfind("killed.kxj.saving", 0) == 0)
            expected.erase(name);
    expected.insert("saved.kxj");
    EXPECT_EQ(names_in(temp.path()), expected);
    EXPECT_EQ(names_in(elsewhere), std::set<std::string>{"x.kxj.saving1"});
    ::close(live);
}

// Each way a save fails gives the system's reason, leaves an earlier file as
// it was and no temporary beside it.
TEST(FileReplace, AFailedSaveGivesTheSystemsReason)
{
    struct Case {
        const char* what;
        const char* file;  // in the folder; "" for the folder itself
        bool before;       // a file is there before the save
        int fault;         // a DiskFault kind, or -1
        int reason;
    } cases[] = {
        {"a new file on a full disk", "new.kxj", false, DiskFault::FULL, ENOSPC},
        {"a file replaced on a full disk", "kept.kxj", true, DiskFault::FULL, ENOSPC},
        {"a new file on a read-only file system", "new.kxj", false, DiskFault::READ_ONLY, EROFS},
        {"a file on a read-only file system", "kept.kxj", true, DiskFault::READ_ONLY, EROFS},
        {"a folder that is not there", "no/such.kxj", false, -1, ENOENT},
        {"a folder in the file's place", "", false, -1, EISDIR},
        {"written", "fine.kxj", false, -1, 0},
    };
    for (const Case& c : cases) {
        AppTempFolder temp;
        const std::string path = *c.file ? temp / c.file : temp.path();
        if (c.before)
            write_bytes(path, "the fitter's earlier work");
        int reason = -1;
        int result = 0;
        {
            std::unique_ptr<DiskFault> fault;
            if (c.fault >= 0)
                fault = std::make_unique<DiskFault>(temp.path(), static_cast<DiskFault::Kind>(c.fault));
            result = write_file_replacing(path.c_str(), "the new bytes", &reason);
        }
        EXPECT_EQ(result, c.reason == 0 ? 0 : 1) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what << ": " << std::strerror(reason);
        if (c.reason == 0)
            continue;
        std::set<std::string> expected;
        if (c.before) {
            EXPECT_EQ(read_bytes(path), "the fitter's earlier work") << c.what;
            expected.insert(c.file);
        }
        EXPECT_EQ(names_in(temp.path()), expected) << c.what;
    }

    // A write-protected file, and a folder where no new file can be made.
    AppTempFolder temp;
    const std::string locked = temp / "locked.kxj";
    write_bytes(locked, "protected");
    fs::permissions(locked, fs::perms::owner_read);
    int reason = 0;
    EXPECT_EQ(write_file_replacing(locked.c_str(), "x", &reason), 1);
    EXPECT_EQ(reason, EACCES);
    EXPECT_EQ(read_bytes(locked), "protected");
    const std::string folder = temp / "shared";
    fs::create_directory(folder);
    EXPECT_EQ(run_without_new_files_in(folder,
                                       [&] {
                                           int why = 0;
                                           write_file_replacing((folder + "/new.kxj").c_str(), "x", &why);
                                           return why;
                                       }),
              EACCES);
}
