// Making, locking and clearing away the temporaries of saves.
#include "app/files/saving_temporaries.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view SAVING_MARK = ".saving";

// What the files this program saves begin with: joint, project and
// settings files, and window images.
constexpr std::string_view PROGRAM_FILE_STARTS[] = {"<tubrix ", "BM"};

// An empty temporary is left to a save that may have only just made it.
constexpr std::time_t EMPTY_TEMPORARY_AGE = 60;

bool is_saving_name(std::string_view name)
{
    const auto mark = name.rfind(SAVING_MARK);
    if (mark == std::string_view::npos || mark == 0)
        return false;
    const auto digits = name.substr(mark + SAVING_MARK.size());
    if (digits.empty())
        return false;
    for (char c : digits)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool holds_program_output(int fd, const struct stat& status)
{
    char start[8] = {};
    const ssize_t got = ::pread(fd, start, sizeof start, 0);
    if (got < 0)
        return false;
    if (got == 0)
        return std::time(nullptr) - status.st_mtime > EMPTY_TEMPORARY_AGE;
    const std::string_view head(start, static_cast<std::size_t>(got));
    for (std::string_view known : PROGRAM_FILE_STARTS)
        if (head.starts_with(known))
            return true;
    return false;
}

// Removes one candidate when it is a stale temporary of this program.
void remove_if_stale(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat status {};
    // A living save keeps its temporary locked from the moment it makes it
    // until it has been renamed.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && holds_program_output(fd, status))
        ::unlink(path.c_str());
    ::close(fd);
}

}  // namespace

int create_saving_temporary(const std::string& target, std::string& name)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 10000; ++attempt) {
        name = target + std::string(SAVING_MARK) + std::to_string(++counter);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);  // new and ours alone: granted at once
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

void remove_stale_saving_temporaries(const std::string& folder)
{
    DIR* listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing)) {
        if (is_saving_name(entry->d_name))
            remove_if_stale(folder + "/" + entry->d_name);
    }
    ::closedir(listing);
}
