// Time to open a project of two branch joints and a union of many blocks
// laying the second branch's lines onto the first one's header, each block
// at its own displacement and rotation, until the program is idle again:
// the file read, the joints made and recomputed, the union's dialog made
// and filled, as the frame's Open does it. The reference is
// the same open with a quarter of the blocks: a cost that grows linearly in
// the blocks gives a ratio of about 4 (per block 1), a quadratic one 16.
// Run: build/tests/union_open_benchmark [blocks] [runs]
#include "bench_figures.h"
#include "bench_program.h"

#include "app/common/frame_windows.h"
#include "app/files/joint_files.h"
#include "app/joint/open_joints.h"
#include "modules/assembly/union.h"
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

// A project of branches A and B and a union of that many blocks: block 0
// A's header, every further block B's header moved a little further along
// and round.
bool writeProject(const std::string& path, int blocks)
{
    JointWindow* a = bench::newJointOf("branch");
    JointWindow* b = bench::newJointOf("branch");
    if (!a || !b)
        return false;
    a->setName("A", 0);
    b->setName("B", 0);
    b->paramS("BranchOD", "2", 0);
    JointWindow* u = bench::newJointOf("union");
    if (!u)
        return false;
    u->paramI("JointCount", blocks, 0);
    for (int n = 0; n < blocks; ++n) {
        if (n >= 1)
            union_addjointblock(u, n + 1);
        u->paramS(union_name("Joint_", n).c_str(), n == 0 ? "A" : "B", 0);
        u->paramS(union_name("Joint_JN_", n).c_str(), "header", 0);
        u->paramS(union_name("Displacement_", n).c_str(), std::to_string(n % 40 * 0.25 - 5).c_str(), 0);
        u->paramS(union_name("Rotation_", n).c_str(), std::to_string(n * 7 % 360).c_str(), 0);
    }
    const bool saved = save_project(path.c_str()) == 0;
    closeAll();
    return saved;
}

// Opens the project to idle.
double openToIdle(const std::string& path)
{
    return bench::millisecondsOf([&] {
        JointWindow* opened = nullptr;
        if (docfileOpener(path.c_str(), &opened, nullptr, 0) != 0)
            std::fprintf(stderr, "the project did not open\n");
        activate_opened(opened);
        bench::settle();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    bench::startLayer(argc, argv);
    const int blocks = argc > 1 ? std::atoi(argv[1]) : UNION_MAX_BLOCKS + 1;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    const int quarter = blocks / 4 > 1 ? blocks / 4 : 2;
    QTemporaryDir folder;
    const std::string many = folder.filePath("many.kxj").toStdString();
    const std::string few = folder.filePath("few.kxj").toStdString();
    if (!bench::startProgram() || !writeProject(many, blocks) || !writeProject(few, quarter))
        return 1;

    std::vector<double> ours, reference;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(openToIdle(many));
        if (joints.size() != 3 || joints.back()->getI("JointCount") != blocks)
            std::fprintf(stderr, "the union did not open with %d blocks\n", blocks);
        closeAll();
        reference.push_back(openToIdle(few));
        closeAll();
    }
    std::printf("a union of %d blocks against one of %d, median of %d runs\n", blocks, quarter, runs);
    const double time = bench::median(ours), base = bench::median(reference);
    bench::printFigure("open a union, to idle", time, "ms", 2000);
    bench::printRatio("per block, against a quarter of them", time / blocks, base / quarter, "ms", 1.5);
    bench::stopProgram();
    bench::endLayer();
    return 0;
}
