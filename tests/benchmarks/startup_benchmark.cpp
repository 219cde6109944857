// Launch to first idle of the whole program (a new process: Qt, the
// program's start-up with an empty command line, its frame shown, until its
// message loop first waits), beside a bare Qt main window launched the same
// way (startup_reference). Each child says "idle" on stdout when its loop
// first waits; the time is taken from the spawn to that line.
// Run: build/tests/startup/startup_benchmark [runs]
// (with --child: the program's side, as one of the timed processes)
#include "bench_figures.h"

#include "platform/system/program_arguments.h"
#include "shell/startup.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

int child(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    tubrix_platform::setProgramArguments(argc, argv);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [] {
        std::fputs("idle\n", stdout);
        std::fflush(stdout);
        _exit(0);
    });
    if (!program_start(nullptr, "", SW_SHOWNORMAL))
        return 1;
    message_loop();
    return 0;
}

// Milliseconds from the spawn of the program to its "idle" line; negative on failure.
double launch(const std::string& program, const char* argument)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args{const_cast<char*>(program.c_str())};
    if (argument)
        args.push_back(const_cast<char*>(argument));
    args.push_back(nullptr);
    pid_t pid = 0;
    double ms = -1;
    ms = bench::millisecondsOf([&] {
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), environ) != 0) {
            pid = 0;
            return;
        }
        close(out[1]);
        char line[16] = {};
        if (read(out[0], line, sizeof line - 1) <= 0 || std::strncmp(line, "idle", 4) != 0)
            pid = -pid;
    });
    posix_spawn_file_actions_destroy(&actions);
    close(out[0]);
    if (pid == 0)
        return -1;
    int status = 0;
    waitpid(pid < 0 ? -pid : pid, &status, 0);
    return pid < 0 ? -1 : ms;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--child") == 0)
        return child(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    // The children keep their settings in a folder of their own.
    QTemporaryDir home;
    setenv("HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_CONFIG_HOME", home.path().toUtf8().constData(), 1);
    setenv("XDG_RUNTIME_DIR", home.path().toUtf8().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string self = argv[0];
    std::string reference = self.substr(0, self.rfind('/') + 1) + "startup_reference";
    std::vector<double> ours, bare;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(launch(self, "--child"));
        bare.push_back(launch(reference, nullptr));
        if (ours.back() < 0 || bare.back() < 0) {
            std::fprintf(stderr, "a launch failed\n");
            return 1;
        }
    }
    std::printf("median of %d launches each\n", runs);
    bench::printRatio("launch to first idle", bench::median(ours), bench::median(bare), "ms", 3);
    return 0;
}
