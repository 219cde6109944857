// Writing a file whole: folders, bytes on disk, the folder's entry.
#include "platform/system/internal_file_writing.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tubrix_platform::shellarea {

bool makeFolders(const std::string& folder)
{
    // Starting at 1 keeps a leading slash from giving an empty name: "/a/b" makes "/a", then
    // "/a/b".
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            const std::string partial = folder.substr(0, i);
            // A folder that is already there is no failure, so the call can be repeated on the
            // same path.
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    return true;
}

bool writeAllSynced(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes nothing also ends the loop, which would otherwise spin without
        // progress.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0;
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The result is not reported: a folder that cannot be opened is simply left unflushed.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace tubrix_platform::shellarea
