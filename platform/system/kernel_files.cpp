// CreateDirectoryA and the binary file calls on POSIX descriptors.
#include "platform/win_kernel.h"
#include "platform/system/internal_kernel_handles.h"
#include "platform/system/internal_shell_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tubrix_platform;

namespace {
// Owns its descriptor: erasing the object from the handle table runs this destructor, which closes
// the file.
struct OpenFile : shellarea::KernelObject {
    int fd = -1;
    ~OpenFile() override
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Translates errno for the calls below. Codes without a case of their own, such as ENOSPC, come
// out as ERROR_WRITE_FAULT, even when the failing call was an open or a read.
DWORD errorFromErrno(int error)
{
    switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    default: return ERROR_WRITE_FAULT;
    }
}
}  // namespace

BOOL CreateDirectoryA(LPCSTR path, void*)
{
    std::string native = shellarea::nativePath(path);
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The process umask still takes bits away from 0777.
    if (::mkdir(native.c_str(), 0777) != 0) {
        // A missing parent is a path not found, as the caller expects.
        SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : errorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE)
{
    std::string native = shellarea::nativePath(path);
    int flags = O_CLOEXEC;
    // Only the two generic bits are looked at; access with neither of them opens the file for
    // reading.
    bool reads = access & GENERIC_READ, writes = access & GENERIC_WRITE;
    flags |= reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
    // O_EXCL makes CREATE_NEW fail with EEXIST when the file is there, which becomes
    // ERROR_ALREADY_EXISTS. OPEN_EXISTING adds no flag, so a missing file fails with ENOENT. An
    // unknown disposition returns before anything is opened or truncated.
    switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
    }
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    int fd = ::open(native.c_str(), flags, 0666);
    if (fd < 0) {
        SetLastError(errorFromErrno(errno));
        return INVALID_HANDLE_VALUE;
    }
    // From here the object owns the descriptor, and the table takes over the object, so
    // CloseHandle is what ends both.
    auto file = std::make_unique<OpenFile>();
    file->fd = fd;
    return shellarea::addKernelObject(std::move(file));
}

BOOL WriteFile(HANDLE handle, const void* data, DWORD count, DWORD* written, void*)
{
    // Cleared first, so the count is defined on the early failure return too.
    if (written)
        *written = 0;
    auto* file = shellarea::kernelObject<OpenFile>(handle);
    // A handle of another kind, such as a file search, fails the typed lookup like an unknown one.
    // A null buffer passes only when there is nothing to write.
    if (!file || (!data && count > 0)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const char* bytes = static_cast<const char*>(data);
    DWORD done = 0;
    // The kernel may take fewer bytes than offered. With count 10 and a first write of 6, done
    // becomes 6 and the next round offers the 4 bytes from offset 6.
    while (done < count) {
        ssize_t n = ::write(file->fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetLastError(ERROR_WRITE_FAULT);
            // The bytes written before the failure are in the file, so the caller is told how many
            // there were.
            if (written)
                *written = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (written)
        *written = done;
    return TRUE;
}

BOOL ReadFile(HANDLE handle, void* data, DWORD count, DWORD* read, void*)
{
    if (read)
        *read = 0;
    auto* file = shellarea::kernelObject<OpenFile>(handle);
    if (!file || (!data && count > 0)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    ssize_t n;
    // Only an interrupted read is repeated; a short one is returned as it is. At the end of the
    // file this succeeds with a count of 0, which is how a caller sees the end.
    do
        n = ::read(file->fd, data, count);
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        SetLastError(errorFromErrno(errno));
        return FALSE;
    }
    if (read)
        *read = static_cast<DWORD>(n);
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    // Removing the table entry destroys the object, and with it closes the descriptor.
    if (!shellarea::removeKernelObject(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
