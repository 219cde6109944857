// Writing a whole file through a temporary beside it, or in place where a
// replacement would fail or change what the file is.
#include "app/files/file_replace.h"

#include "app/files/saving_temporaries.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A link is followed, so the file it names is replaced and the link stays.
std::string final_target(const char* path)
{
    std::error_code error;
    if (!fs::is_symlink(path, error))
        return path;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? std::string(path) : resolved.string();
}

std::string folder_of(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The error of the call that failed; an error that set none counts as an
// input/output error, so a failure always has a reason to give.
int failure()
{
    return errno != 0 ? errno : EIO;
}

// 0 when all of bytes went to the file at `at`, else the reason.
int write_fully(int fd, std::string_view bytes, off_t at)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failure();
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// The rename is on disk only once its folder is.
void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Opening for writing respects a file's write protection, which renaming
// over it would bypass. 0 when the file may be written, else the reason.
int may_write(const std::string& path, const struct stat& status)
{
    if (status.st_uid == ::geteuid())
        return (status.st_mode & S_IWUSR) != 0 ? 0 : EACCES;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : failure();
}

// The new bytes over the old ones. Room for them is taken first, so a full
// disk refuses the write before any old byte is touched. 0 written, else the
// reason.
int write_in_place(const std::string& target, std::string_view bytes)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure();
    struct stat status {};
    int error = ::fstat(fd, &status) == 0 ? 0 : failure();
    if (!error && !S_ISREG(status.st_mode))
        error = EINVAL;
    if (!error && static_cast<off_t>(bytes.size()) > status.st_size) {
        const int reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
            error = reserved;
    }
    if (!error)
        error = write_fully(fd, bytes, 0);
    if (!error && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        error = failure();
    if (!error && ::fsync(fd) != 0)
        error = failure();
    if (::close(fd) != 0 && !error)
        error = failure();
    return error;
}

// A temporary that replaces the file keeps its permissions and group; false
// when the group cannot be kept.
bool take_over_attributes(int fd, const struct stat& old)
{
    ::fchmod(fd, old.st_mode & 07777);
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    return made.st_gid == old.st_gid || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
}

// The save itself: 0 written, else the reason it was not.
int replace_file(const char* path, std::string_view bytes)
{
    if (!path || !*path)
        return ENOENT;
    const std::string target = final_target(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return EISDIR;
    if (exists) {
        if (const int error = may_write(target, old))
            return error;
    }
    const std::string folder = folder_of(target);
    remove_stale_saving_temporaries(folder);

    // A replacement would be a new file of this user: it would cut the other
    // names of a linked file loose and take a file from its owner.
    if (exists && S_ISREG(old.st_mode) && (old.st_nlink > 1 || old.st_uid != ::geteuid()))
        return write_in_place(target, bytes);

    std::string temporary;
    const int fd = create_saving_temporary(target, temporary);
    if (fd < 0) {
        const int error = failure();
        // A folder where the file may be written but no new file made.
        const bool noNewFiles = error == EACCES || error == EPERM;
        return exists && S_ISREG(old.st_mode) && noNewFiles ? write_in_place(target, bytes) : error;
    }
    int error = write_fully(fd, bytes, 0);
    if (!error && ::fsync(fd) != 0)
        error = failure();
    if (!error && exists && !take_over_attributes(fd, old)) {
        ::unlink(temporary.c_str());
        ::close(fd);
        return write_in_place(target, bytes);
    }
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = failure();
    if (error)
        ::unlink(temporary.c_str());
    else
        sync_folder(folder);
    // Closing releases the lock that marks the temporary as being written.
    ::close(fd);
    return error;
}

}  // namespace

int write_file_replacing(const char* path, std::string_view bytes, int* reason)
{
    const int error = replace_file(path, bytes);
    if (reason)
        *reason = error;
    return error ? 1 : 0;
}
