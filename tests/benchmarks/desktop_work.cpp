// One piece of a user's work in the started program, on whatever display
// Qt is given (an X server with or without a window manager, or offscreen),
// timed from the command until the program is idle again: the milliseconds
// of wall time and of the main thread's CPU on one line. The program runs
// on the real clock, as a user's does; desktop_benchmark.sh runs this on
// each kind of display and prints the figures side by side.
// Run: desktop_work print <joint file>   (Print > first template, Print)
//      desktop_work open <project file>  (the frame's Open of a project)
//      desktop_work project <file> <joints>  (writes a project to open)
#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "platform/system/program_arguments.h"
#include "platform/testing/harness.h"
#include "platform/testing/modal_script.h"
#include "platform/testing/shell_driving.h"
#include "platform/win.h"
#include "print/page_selection.h"
#include "shell/frame_window.h"
#include "shell/startup.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTimer>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs what is queued, as the main loop does, until neither the program nor
// the window system has had anything for a quiet spell; the time the last
// work ended.
double runToIdle()
{
    constexpr int quietMs = 300;
    double lastWork = wallMs();
    for (int spells = 0; spells < 200; ++spells) {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return lastWork;
            if (!message_filter(msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        lastWork = wallMs();
        bool quiet = false;
        QTimer spell;
        spell.setSingleShot(true);
        QObject::connect(&spell, &QTimer::timeout, [&] { quiet = true; });
        spell.start(quietMs);
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        MSG ready{};
        if (quiet && !PeekMessageA(&ready, nullptr, 0, 0, PM_NOREMOVE))
            return lastWork;
    }
    return lastWork;
}

void report(const char* work, double startWall, double startCpu)
{
    const double end = runToIdle();
    std::printf("%s %.1f %.1f\n", work, end - startWall, threadCpuMs() - startCpu);
}

bool newJointOf(const char* moduleClass)
{
    for (int i = 0; i < MODULE_TABLE_SIZE && moduleTable[i]; ++i) {
        if (std::strcmp(moduleTable[i]->className, moduleClass) != 0)
            continue;
        frame_command(frameWindow, 2100 + i);
        runToIdle();
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string work = argv[1];
    const char* file = argv[2];
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    tubrix_platform::setProgramArguments(argc, argv);
    if (!program_start(nullptr, work == "print" ? file : "", SW_SHOWNORMAL))
        return 1;
    runToIdle();

    if (work == "project") {
        const int count = argc > 3 ? std::atoi(argv[3]) : 50;
        const char* const kinds[] = {"miter", "branch", "bevel", "cross", "endcap"};
        for (int i = 0; i < count; ++i)
            if (!newJointOf(kinds[i % 5]))
                return 1;
        return save_project(file) == 0 ? 0 : 1;
    }
    if (work == "print") {
        tubrix_test::ModalScript script;
        script.onDialog("IDD_DLG_PRINTSELECT", [](HWND dialog) {
            UpdateWindow(dialog);
            tubrix_test::clickCenter(GetDlgItem(dialog, IDC_SELECT_PRINT));
        });
        const double wall = wallMs();
        const double cpu = threadCpuMs();
        tubrix_test::openMenuBarPopup(frameWindow, 1);
        if (!tubrix_test::chooseShownItem(frameWindow, 3100))
            return 1;
        report("print", wall, cpu);
        return 0;
    }
    if (work == "open") {
        const double wall = wallMs();
        const double cpu = threadCpuMs();
        JointWindow* opened = nullptr;
        if (docfileOpener(file, &opened, nullptr, 0) != 0)
            return 1;
        activate_opened(opened);
        report("open", wall, cpu);
        return static_cast<int>(joints.size()) > 0 ? 0 : 1;
    }
    return 2;
}
