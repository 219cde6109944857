/*
 * Keeps one shared log of shell requests and carries out the real ones: running helper programs
 * and replacing files. Recording logs a helper call and reports success without starting it,
 * headless mode without recording refuses it, and otherwise the helper runs to its end. File
 * writing does not look at these modes.
 */
#include "platform/system/internal_shell_record.h"
#include "platform/system/internal_file_writing.h"
#include "platform/window/internal_window.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tubrix_platform::shellarea {

namespace {
struct Recorder {
    bool on = false;
    std::vector<ShellCall> calls;
};

Recorder& recorder()
{
    static Recorder r;
    return r;
}

}  // namespace

bool shellRecording()
{
    return recorder().on;
}

bool shellSilenced()
{
    return headlessMode() && !recorder().on;
}

void setShellRecording(bool on)
{
    recorder().on = on;
}

void recordShellCall(ShellCall call)
{
    recorder().calls.push_back(std::move(call));
}

const std::vector<ShellCall>& shellCalls()
{
    return recorder().calls;
}

void clearShellCalls()
{
    recorder().calls.clear();
}

bool runHelper(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return false;
    if (shellSilenced())
        return false;
    if (shellRecording()) {
        ShellCall call;
        call.kind = "run";
        call.argv = argv;
        recordShellCall(std::move(call));
        return true;
    }
    // The pointers borrow the strings in argv, which outlive the spawn; the null pushed last ends
    // the array for posix_spawnp.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    int status = 0;
    // A signal can interrupt the wait, and giving up on EINTR would leave the child unreaped.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool writeFileAtomically(const std::string& path, const std::string& text)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || !makeFolders(path.substr(0, slash)))
        return false;
    // Being in the target's own folder keeps the rename within one folder, so readers see the old
    // or the new content, not a part.
    std::string temporary = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAllSynced(fd, text);
    // close() stands first so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        syncFolder(path.substr(0, slash));
        return true;
    }
    std::remove(temporary.c_str());
    return false;
}

}  // namespace tubrix_platform::shellarea
