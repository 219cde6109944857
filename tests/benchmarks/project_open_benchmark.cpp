// Time to open a project of 50 joints of several kinds (the file written by
// the program's own Save Project) until the program is idle again: every
// joint read, its window made, laid out, painted and recomputed as the
// frame's Open does it. The goal is an absolute one (at most 1 s).
// Run: build/tests/project_open_benchmark [joints] [runs]
#include "bench_figures.h"
#include "bench_program.h"

#include "app/files/joint_files.h"
#include "app/joint/open_joints.h"
#include "app/common/frame_windows.h"
#include "platform/win.h"
#include "shell/frame_window.h"
#include "shell/startup.h"

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void closeAll()
{
    for (int i = 0; i < 200 && !joints.empty(); ++i) {
        frame_command(frameWindow, 2012);
        bench::settle();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    bench::startLayer(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 50;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir folder;
    const std::string project = folder.filePath("fifty.kxj").toStdString();
    if (!bench::startProgram())
        return 1;
    const char* const kinds[] = {"miter", "branch", "bevel", "cross", "endcap"};
    for (int i = 0; i < count; ++i)
        if (!bench::newJointOf(kinds[i % 5]))
            return 1;
    if (save_project(project.c_str()) != 0)
        return 1;
    closeAll();

    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        times.push_back(bench::millisecondsOf([&] {
            JointWindow* opened = nullptr;
            if (docfileOpener(project.c_str(), &opened, nullptr, 0) != 0)
                std::fprintf(stderr, "the project did not open\n");
            activate_opened(opened);
            bench::settle();
        }));
        if (static_cast<int>(joints.size()) != count)
            std::fprintf(stderr, "%zu joints open, not %d\n", joints.size(), count);
        closeAll();
    }
    std::printf("%d joints, median of %d runs\n", count, runs);
    bench::printFigure("open a project, to idle", bench::median(times), "ms", 1000);
    bench::stopProgram();
    bench::endLayer();
    return 0;
}
