// The calls a save makes, passed on to the C library unless a DiskFault
// refuses them for its folder.
#include "disk_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One folder and one kind serve the whole process, so only one DiskFault can be in force at a
// time; -1 means none.
std::string faultFolder;
int faultKind = -1;

// Whether path names a file directly in the folder (the file itself need
// not exist yet).
bool inFolder(const char* path)
{
    if (faultKind < 0 || !path)
        return false;
    const std::string name(path);
    const auto slash = name.find_last_of('/');
    // The parent of "a.kxj" is ".", of "/a.kxj" it is "/", and of "/tmp/t/a.kxj" it is "/tmp/t".
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    char resolved[PATH_MAX];
    // Both sides are resolved paths, so symbolic links or a relative spelling do not hide a match.
    // A file in a subfolder does not match.
    return ::realpath(parent.c_str(), resolved) && faultFolder == resolved;
}

bool descriptorInFolder(int fd)
{
    // pwrite gets only a descriptor, so the path is recovered from the link that /proc keeps for
    // it.
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    // readlink does not terminate its result; the size passed above leaves room for this byte.
    target[n] = '\0';
    return inFolder(target);
}

template <class Fn>
Fn next(const char* name)
{
    // RTLD_NEXT finds the definition after this one in the search order. A plain call by name
    // would come back to the replacement and recurse.
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

DiskFault::DiskFault(std::string folder, Kind kind)
{
    char resolved[PATH_MAX];
    // Resolved once here to match what inFolder compares; a folder that cannot be resolved is kept
    // as given.
    faultFolder = ::realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
    faultKind = kind;
}

DiskFault::~DiskFault()
{
    faultKind = -1;
    faultFolder.clear();
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t at)
{
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (faultKind == DiskFault::FULL && descriptorInFolder(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, bytes, count, at);
}

extern "C" int open(const char* path, int flags, ...)
{
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    mode_t mode = 0;
    // The third argument exists only when a file may be created, and reading it otherwise is
    // undefined. O_TMPFILE shares bits with O_DIRECTORY, so all its bits are compared.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, unsigned));
        va_end(args);
    }
    const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
    if (faultKind == DiskFault::READ_ONLY && writing && inFolder(path)) {
        errno = EROFS;
        return -1;
    }
    return real(path, flags, mode);
}

extern "C" int faccessat(int dirfd, const char* path, int mode, int flags)
{
    static const auto real = next<int (*)(int, const char*, int, int)>("faccessat");
    // Only a question about write access is refused; asking whether the file exists or can be read
    // goes through.
    if (faultKind == DiskFault::READ_ONLY && (mode & W_OK) != 0 && inFolder(path)) {
        errno = EROFS;
        return -1;
    }
    return real(dirfd, path, mode, flags);
}
