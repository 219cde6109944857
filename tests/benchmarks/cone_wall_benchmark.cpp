// Time of a cone reducer's cone wall: points of the cone's template sorted
// into kept and cut away against its four cut lines, each ordinate walking
// only the segments near its angle beside the reference walk over every
// segment of every line (what the 3D model did before), and the whole 3D
// model of the joint. Three reducers: the default one, a steep eccentric one
// whose first plane runs nearly along the cone (a long development) at "Best
// Resolution", and the one of Run 0.001 whose inside line ran 200 in round
// the development before such a cone was refused (its lines made here
// without validation, as the program made them then).
// Run: cmake --build build --target cone_wall_benchmark && build/tests/cone_wall_benchmark
#include "bench_figures.h"
#include "bench_program.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/host/joint_module.h"
#include "app/host/module_table.h"
#include "app/joint/joint_path_state.h"
#include "app/common/frame_windows.h"
#include "app/joint/open_joints.h"
#include "app/params/param.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/geom_constants.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "model3d/point_classification.h"
#include "modules/cone/conereducer.h"
#include "shell/frame_window.h"
#include "support/unregistered_modules.h"

namespace {

struct Case {
    const char* name;
    const char *run, *set, *wall, *resolution;
};

JointWindow* newReducer()
{
    const BuiltinModuleRow row = conereducer_test_row();
    auto* record = new JointModule;
    record->init(nullptr, nullptr, row.info, row.variant, row.proc, row.getGui, row.getDlg, row.doPoint,
                 row.do3DPoint, row.mapPoint, row.genPath, row.mapTo3D);
    const int index = moduleCount;
    moduleTable[moduleCount++] = record;
    const size_t before = joints.size();
    frame_command(frameWindow, 2100 + index);
    bench::settle();
    return joints.size() > before ? joints[before] : nullptr;
}

// Points of the cone's surface over its length and a little beyond, all
// round, on its template.
std::vector<CutPoint> gridOf(const ShapeParams& cone)
{
    std::vector<CutPoint> grid;
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j < 180; ++j) {
            const float axial = -0.1f * cone.length + 1.2f * cone.length * static_cast<float>(i) / 40.0f;
            const float angle = -GEOM_PI + GEOM_TWO_PI * (static_cast<float>(j) + 0.5f) / 180.0f;
            CutPoint p, f;
            cone.makePoint(&p, cone.radius1, axial, angle);
            p.angle = angle;
            cone.toFlat(&p, &f);
            grid.push_back(f);
        }
    return grid;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::startLayer(argc, argv);
    if (!bench::startProgram()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    JointWindow* joint = newReducer();
    if (!joint) {
        std::fprintf(stderr, "no reducer joint\n");
        return 1;
    }
    const Case cases[] = {
        {"default reducer", "2", "0", "0.2", "Medium"},
        {"Set 0.9, Best Resolution", "2", "0.9", "0.01", "Best Resolution"},
        {"Run 0.001 (refused now)", "0.001", "0", "0.2", "Fast"},
    };
    for (const Case& c : cases) {
        joint->paramS("Run", c.run, 0);
        joint->paramS("Set", c.set, 0);
        joint->paramS("ConeThick", c.wall, 0);
        if (Param* resolution = settings.get("Resolution"))
            resolution->set(c.resolution, PARAM_SET_QUIET);
        bench::settle();
        joint->messages.clear();
        conereducer_declare_print(joint, PS_DISP);
        const ShapeParams& cone = *joint->shape(1);
        CutPath lines[4];
        int k = 0;
        for (int end = 0; end < 2; ++end)
            for (int kind = 0; kind < 2; ++kind)
                lines[k++].copyFrom(joint->paths.templatePath(PS_DISP, 1, end, kind));
        const std::vector<CutPoint> grid = gridOf(cone);
        const float circumference = lines[0].circumference;
        long cutAway[2] = {0, 0};
        const double reference = bench::millisecondsOf([&] {
            for (const CutPoint& p : grid)
                cutAway[0] += model3d_classifypoint(&cone, lines, 4, &p, -1, "", circumference, 0, nullptr) &
                              CLASSIFY_INSIDE;
        });
        const double ours = bench::millisecondsOf([&] {
            const PointClassifier classes(&cone, lines, 4);
            for (const CutPoint& p : grid)
                cutAway[1] += classes.classify(&p, -1, circumference, nullptr) & CLASSIFY_INSIDE;
        });
        char name[96];
        std::snprintf(name, sizeof name, "%s: %zu points", c.name, grid.size());
        bench::printRatio(name, ours, reference, "ms", 0.5);
        if (cutAway[0] != cutAway[1])
            std::printf("    the two walks disagree: %ld and %ld points cut away\n", cutAway[0], cutAway[1]);
        const double model = bench::millisecondsOf([&] {
            joint->invalidate(PS_DISP, CV_MODEL3D, -1, 1);
            conereducer_build3d(joint, 1);
        });
        std::snprintf(name, sizeof name, "%s: 3D model", c.name);
        bench::printFigure(name, model, "ms", 1000.0);
    }
    bench::stopProgram();
    bench::endLayer();
    return 0;
}
