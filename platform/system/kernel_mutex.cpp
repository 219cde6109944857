// Mutexes behind kernel handles. A named mutex is an flock on a file in the
// user's runtime folder, shared by every handle of the process to that name,
// so a second handle of the same process owns it along with the first, as
// one owner.
#include "platform/system/internal_kernel_handles.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace tubrix_platform::shellarea {

namespace {

// One named mutex of the process, whatever the number of its handles.
struct SharedMutex {
    int fd = -1;  // -1: a mutex of this process alone
    int owned = 0;
    pid_t process = ::getpid();  // a child made by fork owns nothing of its parent's
    ~SharedMutex()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::map<std::string, std::weak_ptr<SharedMutex>>& namedMutexes()
{
    static std::map<std::string, std::weak_ptr<SharedMutex>> table;
    return table;
}

struct MutexHandle : KernelObject {
    std::shared_ptr<SharedMutex> mutex;
    int owned = 0;  // what this handle owns of it
    ~MutexHandle() override
    {
        if (!mutex)
            return;  // a named mutex that could not be opened
        mutex->owned -= owned;
        if (owned > 0 && mutex->owned == 0 && mutex->fd >= 0)
            ::flock(mutex->fd, LOCK_UN);
    }
};

// The user's own runtime folder: XDG_RUNTIME_DIR, else a folder of this user
// in /tmp that no one else can have put there.
std::string runtimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return runtime;
    const std::string folder = "/tmp/tubrix-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & 077) != 0)
        return std::string();
    return folder;
}

std::string fileNameFor(const std::string& name)
{
    std::string file = "mutex-";
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        file += (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '.' || c == '-'
                    ? c
                    : '_';
    }
    return file;
}

std::shared_ptr<SharedMutex> openNamed(const std::string& name)
{
    auto& table = namedMutexes();
    if (auto existing = table[name].lock(); existing && existing->process == ::getpid())
        return existing;
    const std::string folder = runtimeFolder();
    if (folder.empty())
        return nullptr;
    const std::string path = folder + "/" + fileNameFor(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    auto made = std::make_shared<SharedMutex>();
    made->fd = fd;
    table[name] = made;
    return made;
}

bool take(SharedMutex& mutex, DWORD milliseconds)
{
    if (mutex.owned > 0 || mutex.fd < 0)
        return true;
    for (DWORD waited = 0;; waited += 5) {
        if (::flock(mutex.fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (milliseconds != INFINITE && waited >= milliseconds)
            return false;
        const timespec pause{0, 5 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

}  // namespace

}  // namespace tubrix_platform::shellarea

using namespace tubrix_platform::shellarea;

HANDLE CreateMutexA(void*, BOOL initialOwner, LPCSTR name)
{
    auto handle = std::make_unique<MutexHandle>();
    handle->mutex = name && *name ? openNamed(name) : std::make_shared<SharedMutex>();
    if (!handle->mutex) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    HANDLE result = addKernelObject(std::move(handle));
    if (initialOwner && WaitForSingleObject(result, INFINITE) != WAIT_OBJECT_0) {
        removeKernelObject(result);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return result;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    auto* handle = kernelObject<MutexHandle>(object);
    if (!handle) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (!take(*handle->mutex, milliseconds))
        return WAIT_TIMEOUT;
    ++handle->mutex->owned;
    ++handle->owned;
    return WAIT_OBJECT_0;
}

BOOL ReleaseMutex(HANDLE object)
{
    auto* handle = kernelObject<MutexHandle>(object);
    if (!handle || handle->owned == 0) {
        SetLastError(handle ? ERROR_ACCESS_DENIED : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    --handle->owned;
    if (--handle->mutex->owned == 0 && handle->mutex->fd >= 0)
        ::flock(handle->mutex->fd, LOCK_UN);
    return TRUE;
}
