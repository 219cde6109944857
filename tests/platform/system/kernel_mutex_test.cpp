// Named mutexes shared between processes: waiting, timing out, counting
// ownership, and what closing a handle gives back.
#include "platform/win.h"
#include "shell_temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

std::string uniqueName(const char* what)
{
    return std::string("Test.") + what + "." + std::to_string(::getpid());
}

// The mutexes of a test live in a runtime folder of its own.
struct RuntimeFolder {
    TempFolder folder;
    ScopedEnv runtime{"XDG_RUNTIME_DIR", folder.path().c_str()};
};

// Another process that takes the mutex, says so, and gives it back when told.
struct OtherProcess {
    pid_t pid = -1;
    int said[2] = {-1, -1}, told[2] = {-1, -1};

    OtherProcess(const std::string& name, DWORD wait)
    {
        if (::pipe(said) != 0 || ::pipe(told) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            HANDLE mine = CreateMutexA(nullptr, FALSE, name.c_str());
            const char got = mine && WaitForSingleObject(mine, wait) == WAIT_OBJECT_0 ? 'y' : 'n';
            if (::write(said[1], &got, 1) != 1)
                ::_exit(2);
            char go = 0;
            if (::read(told[0], &go, 1) != 1)
                ::_exit(3);
            ReleaseMutex(mine);
            ::_exit(0);
        }
    }
    bool owns()
    {
        char got = 0;
        return ::read(said[0], &got, 1) == 1 && got == 'y';
    }
    void release()
    {
        const char go = 'r';
        EXPECT_EQ(::write(told[1], &go, 1), 1);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

}  // namespace

TEST(KernelMutex, AnotherProcessHoldingItMakesTheWaitTimeOutUntilItLetsGo)
{
    RuntimeFolder runtime;
    const std::string name = uniqueName("held");
    OtherProcess other(name, 2000);
    ASSERT_GT(other.pid, 0);
    ASSERT_TRUE(other.owns());
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 50), static_cast<DWORD>(WAIT_TIMEOUT));
    other.release();
    EXPECT_EQ(WaitForSingleObject(mutex, 2000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));  // no longer owned
    EXPECT_TRUE(CloseHandle(mutex));
}

TEST(KernelMutex, OwnershipCountsAndAClosedHandleGivesBackWhatItOwned)
{
    RuntimeFolder runtime;
    const std::string name = uniqueName("counted");
    HANDLE first = CreateMutexA(nullptr, FALSE, name.c_str());
    HANDLE second = CreateMutexA(nullptr, FALSE, name.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The process is one owner, through either handle, as often as it waits.
    ASSERT_EQ(WaitForSingleObject(first, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_EQ(WaitForSingleObject(first, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_EQ(WaitForSingleObject(second, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(first));
    // Closing `first` gives back the one it still owns; `second` keeps its own.
    EXPECT_TRUE(CloseHandle(first));
    {
        OtherProcess other(name, 100);
        ASSERT_GT(other.pid, 0);
        EXPECT_FALSE(other.owns());
        other.release();
    }
    EXPECT_TRUE(ReleaseMutex(second));
    {
        OtherProcess other(name, 2000);
        ASSERT_GT(other.pid, 0);
        EXPECT_TRUE(other.owns());
        other.release();
    }
    EXPECT_TRUE(CloseHandle(second));

    EXPECT_EQ(WaitForSingleObject(first, 0), static_cast<DWORD>(WAIT_FAILED));  // closed
    EXPECT_FALSE(ReleaseMutex(nullptr));
    HANDLE local = CreateMutexA(nullptr, TRUE, nullptr);  // of this process alone, owned at once
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(ReleaseMutex(local));
    EXPECT_TRUE(CloseHandle(local));
}

TEST(KernelMutex, WithoutARuntimeFolderTheLockFolderInTmpIsPrivateToItsUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs to play another user";
    // A user of its own, so that the folder of the test is no one else's.
    const uid_t user = 54000 + static_cast<uid_t>(::getpid() % 1000);
    const std::string folder = "/tmp/tubrix-" + std::to_string(user);
    struct Case {
        const char* what;
        uid_t owner;  // of a folder already there; 0 for none
        mode_t mode;
        bool usable;
    };
    const Case cases[] = {
        {"made here", 0, 0, true},
        {"the user's own, private", user, 0700, true},
        {"the user's own, open to others", user, 0755, false},
        {"another user's", 0, 0700, false},
    };
    for (const Case& c : cases) {
        ::rmdir(folder.c_str());
        if (c.mode) {
            ASSERT_EQ(::mkdir(folder.c_str(), c.mode), 0) << c.what;
            ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
            ASSERT_EQ(::chown(folder.c_str(), c.owner, c.owner), 0);
        }
        const pid_t child = ::fork();
        if (child == 0) {
            ::unsetenv("XDG_RUNTIME_DIR");
            if (::setgid(user) != 0 || ::setuid(user) != 0)
                ::_exit(9);
            HANDLE mutex = CreateMutexA(nullptr, FALSE, "Test.Private");
            struct stat status {};
            const bool privateFolder = ::lstat(folder.c_str(), &status) == 0 && (status.st_mode & 07777) == 0700 &&
                                       status.st_uid == user;
            ::_exit(mutex ? (privateFolder ? 0 : 2) : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.what << " signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.usable ? 0 : 1) << c.what;
        ::unlink((folder + "/mutex-Test.Private").c_str());
    }
    ::rmdir(folder.c_str());
}
