/*
 * Brings the headless program up and down for the benchmarks in a fixed order: startLayer,
 * startProgram, the timed work, stopProgram, endLayer. The application object has to outlive the
 * program, and the result of the start is kept for the shutdown.
 */
#include "bench_program.h"

#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "platform/testing/harness.h"
#include "platform/testing/registry_capture.h"
#include "platform/win.h"
#include "shell/frame_window.h"
#include "shell/startup.h"
#include "support/program_shutdown.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace bench {

namespace {
std::unique_ptr<QApplication> application;
bool running = false;
}  // namespace

void startLayer(int& argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 1);
    application = std::make_unique<QApplication>(argc, argv);
    // Set after the application is built, because on Unix Qt's constructor takes over the user's
    // locale.
    std::setlocale(LC_NUMERIC, "C");
    tubrix_test::startHeadless();
    tubrix_test::useMemoryRegistry();
}

bool startProgram()
{
    running = program_start(nullptr, "", SW_SHOW) != 0;
    if (running) {
        tubrix_test::setPumpFilter([](MSG& msg) { return message_filter(msg); });
        settle();
    }
    return running;
}

void stopProgram()
{
    program_shutdown(running);
    running = false;
    tubrix_test::resetLayer();
}

void endLayer() { application.reset(); }

void settle()
{
    // Advances the layer's clock by eight steps of 1000, delivering messages before each one and
    // once more after the last.
    for (int i = 0; i < 8; ++i) {
        tubrix_test::pump();
        tubrix_test::advance(1000);
    }
    tubrix_test::pump();
}

JointWindow* newJointOf(const char* moduleClass)
{
    for (int i = 0; i < MODULE_TABLE_SIZE && moduleTable[i]; ++i) {
        if (std::strcmp(moduleTable[i]->className, moduleClass) != 0)
            continue;
        const size_t before = joints.size();
        frame_command(frameWindow, 2100 + i);
        // Anything but exactly one new joint counts as a failed command, so the last joint is the
        // one just made.
        if (joints.size() != before + 1)
            return nullptr;
        settle();
        return joints.back();
    }
    return nullptr;
}

}  // namespace bench
