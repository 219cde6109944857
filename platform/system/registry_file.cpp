// The store's file shared by every instance: safe reading, replacement
// checks, the folder lock, setting aside, and stale temporaries.
#include "platform/system/internal_registry_file.h"
#include "platform/system/internal_file_writing.h"
#include "platform/system/internal_registry_format.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tubrix_platform::shellarea {

namespace {

// Must equal the header line that serializeRegistry writes, or stale temporaries would no longer
// be recognised.
constexpr std::string_view STORE_START = "tubrix registry 1";
constexpr int LOCK_WAIT_MS = 2000;

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".", so the result can always be opened
// as a folder.
std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool allDigits(std::string_view text)
{
    // Without this, a name ending right after ".tmp." would count as having a process id.
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool moveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these two errors lead to the fallback. Others, such as EEXIST, stay in errno, where
    // setStoreFileAside reads them to decide whether to try the next name.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace rename: look first.
    struct stat taken {};
    return ::lstat(to.c_str(), &taken) != 0 && errno == ENOENT && ::rename(from.c_str(), to.c_str()) == 0;
}

// Status of the file as it was read or written.
FileIdentity identityOfStatus(const struct stat& status)
{
    FileIdentity id;
    id.exists = true;
    id.device = status.st_dev;
    id.inode = status.st_ino;
    id.size = static_cast<unsigned long long>(status.st_size);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. Two writes within
    // the same second can thus still differ.
    id.modifiedNs = static_cast<long long>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    id.changedNs = static_cast<long long>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return id;
}

}  // namespace

FileIdentity identityOf(const std::string& path)
{
    // stat follows symbolic links, so this describes the file behind a link, not the link.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? identityOfStatus(status) : FileIdentity();
}

// The identity comes from the open descriptor, so it belongs to the file actually read even if the
// path is replaced meanwhile. It is also filled in for NotAFile and TooLarge, while text is left
// empty for every result but Read.
StoreFileRead readStoreFile(const std::string& path, std::string& text, int& error, FileIdentity& read)
{
    text.clear();
    error = 0;
    read = FileIdentity();
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; the S_ISREG
    // check below then rejects it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? StoreFileRead::Missing : StoreFileRead::Unreadable;
    }
    struct stat status {};
    StoreFileRead result = StoreFileRead::Read;
    if (::fstat(fd, &status) != 0) {
        error = errno;
        result = StoreFileRead::Unreadable;
    } else {
        read = identityOfStatus(status);
        if (!S_ISREG(status.st_mode))
            result = StoreFileRead::NotAFile;
        else if (static_cast<unsigned long long>(status.st_size) > REGISTRY_FILE_MAX)
            result = StoreFileRead::TooLarge;
    }
    if (result == StoreFileRead::Read) {
        text.reserve(static_cast<std::size_t>(status.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                error = errno;
                result = StoreFileRead::Unreadable;
                break;
            }
            if (got == 0)
                break;
            text.append(chunk, static_cast<std::size_t>(got));
            if (text.size() > REGISTRY_FILE_MAX) {  // it grew while being read
                result = StoreFileRead::TooLarge;
                break;
            }
        }
    }
    ::close(fd);
    if (result != StoreFileRead::Read)
        text.clear();
    return result;
}

// The lock is on the folder because writeStoreFile replaces the file by rename: a lock on the file
// would stay with the old inode. held_ is set only once flock succeeds, so a failure at any step
// leaves the lock not held.
StoreFolderLock::StoreFolderLock(const std::string& storePath)
{
    const std::string folder = folderOf(storePath);
    if (!makeFolders(folder))
        return;
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // Tries at 0, 5, ... 2000 ms, which is 401 attempts, then gives up.
    for (int waited = 0; waited <= LOCK_WAIT_MS; waited += 5) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return;
        const timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

StoreFolderLock::~StoreFolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);  // releases the lock
}

// Follows links by hand so that a rename onto the result replaces the real file and leaves the
// link in place. A dangling link yields the path it names, which can then be created.
std::string storeFileTarget(const std::string& path)
{
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return at;
        char target[4096];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        if (n <= 0)
            return at;
        const std::string named(target, static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "/a/s" pointing to "../b/s" becomes
        // "/a/../b/s".
        at = named[0] == '/' ? named : folderOf(at) + "/" + named;
    }
    return std::string();
}

// The text goes to a temporary in the target's folder, is synced and then renamed over the target,
// so a reader finds either the old file or the whole new one. The same folder matters because
// rename cannot cross file systems.
bool writeStoreFile(const std::string& path, const std::string& text, std::string& why)
{
    why.clear();
    const std::string target = storeFileTarget(path);
    if (target.empty()) {
        why = "its path is a loop of symbolic links";
        return false;
    }
    const std::string folder = folderOf(target);
    if (!makeFolders(folder)) {
        why = std::strerror(errno);
        return false;
    }
    struct stat before {};
    const bool existed = ::stat(target.c_str(), &before) == 0 && S_ISREG(before.st_mode);
    const std::string temporary = target + ".tmp." + std::to_string(::getpid());
    ::unlink(temporary.c_str());  // one left by a killed write of this process id
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    // The mode given to open is cut by the umask and ignores the old file, so the old permissions
    // are put back here: a 0600 store stays 0600.
    bool ok = !existed || ::fchmod(fd, before.st_mode & 07777) == 0;
    ok = ok && writeAllSynced(fd, text);
    // Saved before close, which may overwrite errno.
    const int kept = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) {
        // Syncing the folder makes the rename itself durable, not just the file's contents.
        syncFolder(folder);
        return true;
    }
    why = std::strerror(ok ? errno : (kept ? kept : errno));
    ::unlink(temporary.c_str());
    return false;
}

// Tries path.damaged, path.damaged.2 and so on up to path.damaged.999, moving on only when a name
// is taken. Empty means the file was not moved.
std::string setStoreFileAside(const std::string& path)
{
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".damaged";
        if (n > 1) {
            aside += '.';
            aside += std::to_string(n);
        }
        if (moveWithoutReplacing(path, aside))
            return aside;
        if (errno != EEXIST && errno != ENOTEMPTY)
            return std::string();
    }
    return std::string();
}

void removeStaleStoreTemporaries(const std::string& storePath)
{
    const std::string folder = folderOf(storePath);
    const std::string prefix = nameOf(storePath) + ".tmp.";
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        // "store.tmp.123" passes for a store named "store"; "store.tmp.12a" does not.
        if (!name.starts_with(prefix) || !allDigits(name.substr(prefix.size())))
            continue;
        const std::string path = folder + "/" + std::string(name);
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat status {};
        char start[STORE_START.size()] = {};
        const bool ours = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
        const ssize_t got = ours ? ::pread(fd, start, sizeof start, 0) : -1;
        // Removes a file that is still empty or begins with the full header. One with other
        // content, or with fewer bytes than the header, is kept.
        if (got == 0 || (got == static_cast<ssize_t>(sizeof start) && std::string_view(start, sizeof start) == STORE_START))
            ::unlink(path.c_str());
        ::close(fd);
    }
    ::closedir(listing);
}

}  // namespace tubrix_platform::shellarea
