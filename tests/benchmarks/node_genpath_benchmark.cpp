// Time of the node's GenPath for a node of many branches at print
// resolution: every end cut, hole, template and merge of the print set from
// scratch, as a print of a changed joint computes them; and of the node's
// 3D model from scratch, as its 3D tab builds it. The NodeFile benchmarks
// open the node files in tests/benchmarks/node_files as the user does (the
// program started headless, File > Open) and time what the 3D tab does when
// it is opened (JointWindow::buildFor3D, as the tab's paint calls it) and
// what a print of the joint computes. Run:
// build/tests/node_genpath_benchmark (the first argument is the pipe count).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/common/text_utils.h"
#include "app/files/joint_files.h"
#include "app/joint/open_joints.h"
#include "app/host/joint_module.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "model3d/point_classification.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"
#include "modules/kit/module_kit.h"
#include "platform/testing/harness.h"
#include "platform/testing/registry_capture.h"
#include "shell/startup.h"
#include "platform/win.h"

#include <QApplication>
#include <clocale>
#include <cstdlib>

namespace {

// The host's questions the node's lines ask of the module.
INT_PTR proc(JointWindow* joint, HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool mitered = node_is_mitered(joint);
    const int c = static_cast<int>(wParam & 0xFFFF);
    const std::string pipe = std::to_string(node_pipe_of(mitered, c));
    switch (message) {
    case WM_USER_HASTEMPLATE:
        kit_answer_int(lParam, node_has_template(joint, c));
        break;
    case WM_USER_GET_COMPONENTTYPE:
        kit_answer_int(lParam, 1);
        break;
    case WM_USER_GET_SHAPEPARAMS:
        kit_pipe_shape(reinterpret_cast<ShapeParams*>(lParam), joint, c, joint->getF(("OD_" + pipe).c_str()),
                       joint->getF(("Wall_" + pipe).c_str()));
        break;
    case WM_USER_GET_PATHMODE:
        kit_answer_int(lParam, node_path_mode(mitered, c, static_cast<int>(wParam >> 16)));
        break;
    default:
        break;
    }
    return 0;
}

// Pipes around the header: angles from 30 to 150 degrees, turned all
// round, spread along it.
void makeBranches(JointWindow* joint, int pipes)
{
    joint->paramS("JointCount", std::to_string(pipes).c_str(), 0);
    joint->paramS("OD_0", "8", 0);
    joint->paramS("Wall_0", "0.5", 0);
    for (int i = 1; i < pipes; ++i) {
        const std::string n = std::to_string(i);
        joint->paramS(("OD_" + n).c_str(), std::to_string(1.0 + 0.05 * (i % 7)).c_str(), 0);
        joint->paramS(("Wall_" + n).c_str(), "0.1", 0);
        joint->paramS(("BranchAngle_" + n).c_str(), std::to_string(30 + (i * 37) % 120).c_str(), 0);
        joint->paramS(("Rotation_" + n).c_str(), std::to_string((i * 73) % 360).c_str(), 0);
        joint->paramS(("Displacement_" + n).c_str(), std::to_string(-6.0 + 12.0 * i / pipes).c_str(), 0);
        joint->paramS(("Offset_" + n).c_str(), "0", 0);
    }
}

// Pipes at one place: every branch as Add Branch makes it, the same size
// and place as the first.
void makeStack(JointWindow* joint, int pipes)
{
    joint->paramS("JointCount", std::to_string(pipes).c_str(), 0);
    joint->paramS("OD_0", "8", 0);
    joint->paramS("Wall_0", "0.5", 0);
    for (int i = 1; i < pipes; ++i) {
        const std::string n = std::to_string(i);
        joint->paramS(("OD_" + n).c_str(), "4", 0);
        joint->paramS(("Wall_" + n).c_str(), "0.25", 0);
        joint->paramS(("BranchAngle_" + n).c_str(), "90", 0);
        joint->paramS(("Rotation_" + n).c_str(), "0", 0);
        joint->paramS(("Displacement_" + n).c_str(), "0", 0);
        joint->paramS(("Offset_" + n).c_str(), "0", 0);
    }
}

// A node joint hosted in a free module slot, with its branches made and
// their shapes read, for as long as the benchmark runs.
class HostedNode {
public:
    using Proc = INT_PTR (*)(JointWindow*, HWND, UINT, WPARAM, LPARAM);

    HostedNode(Proc moduleProc, int pipes, bool atOnePlace)
    {
        tubrix_test::useMemoryRegistry();
        settings_init();
        record_.init(nullptr, "", node_info, 0, moduleProc, node_getgui, node_getdlg, node_dopoint, node_do3dpoint,
                     node_mappoint, node_genpath, node_mapto3d);
        slot_ = MODULE_TABLE_SIZE - 2;
        while (slot_ > 0 && moduleTable[slot_])
            --slot_;
        moduleTable[slot_] = &record_;
        joint = std::make_unique<JointWindow>();
        joint->moduleIndex = slot_;
        node_getgui(&joint->paramMap, "node");
        if (atOnePlace)
            makeStack(joint.get(), pipes);
        else
            makeBranches(joint.get(), pipes);
        for (int c = 0; c < pipes; ++c)
            joint->shape(c);
    }
    ~HostedNode()
    {
        joint.reset();
        moduleTable[slot_] = nullptr;
        settings_release();
    }
    HostedNode(const HostedNode&) = delete;
    HostedNode& operator=(const HostedNode&) = delete;

    std::unique_ptr<JointWindow> joint;

private:
    JointModule record_;
    int slot_ = 0;
};

void NodeGenPathPrint(benchmark::State& state)
{
    const int pipes = static_cast<int>(state.range(0));
    HostedNode hosted(proc, pipes, false);
    JointWindow* joint = hosted.joint.get();
    for (auto _ : state) {
        joint->invalidate(PS_PRINT, CV_ALL, -1, 1);
        joint->messages.clear();
        node_genpath(joint, GP_3D, 0, PS_PRINT, 0);
    }
    // The print set of a node of 20 branches is to take at most 50 ms.
    if (pipes == 21)
        state.counters["goal_ms"] = 50;
}

// The node's 3D tab from scratch: the display set's lines and templates,
// the render views and the model, at the default resolution. Argument 0:
// the pipe count; argument 1: 0 spread branches, 1 all at one place;
// argument 2: 1 times the model alone, from lines made once before (with
// its goal beside it).
void NodeBuild3D(benchmark::State& state)
{
    const int pipes = static_cast<int>(state.range(0));
    HostedNode hosted(node_proc, pipes, state.range(1) != 0);
    JointWindow* joint = hosted.joint.get();
    const bool modelOnly = state.range(2) != 0;
    if (modelOnly) {
        joint->pathsFor(-1, PS_DISP);
        joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
    }
    for (auto _ : state) {
        if (!modelOnly) {
            joint->invalidate(PS_DISP, CV_ALL, -1, 1);
            joint->messages.clear();
            joint->pathsFor(-1, PS_DISP);
            joint->proc(joint->hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        }
        joint->build3D(1, 0);
    }
    // The model of 69 branches is to be built in under 2 s.
    if (modelOnly)
        state.counters["goal_ms"] = 2000;
}

// Classification of every point of the header's template lines against
// those lines, as the hole merge classifies them, two ways in one run: the
// reference walks every segment of every line for each point
// (model3d_classifypoint), the other walks only the segments each line's
// reach leaves (PointClassifier). Every answer and distance must agree bit
// for bit; the counters give both times and their ratio.
void NodeHeaderClassification(benchmark::State& state)
{
    const int pipes = static_cast<int>(state.range(0));
    HostedNode hosted(proc, pipes, false);
    JointWindow* joint = hosted.joint.get();
    node_genpath(joint, GP_3D, 0, PS_PRINT, 0);
    const int E = node_cutcount(joint, node_component_count(false, pipes), 0);
    // The outside template lines of the merge's first kind that has any.
    std::vector<const CutPath*> kept;
    for (const int kind : {2, 0}) {
        for (int k = 0; k < E; ++k) {
            const CutPath* line = joint->paths.templatePath(PS_PRINT, 0, k, kind);
            if (line && line->count() >= 3)
                kept.push_back(line);
        }
        if (!kept.empty())
            break;
    }
    std::unique_ptr<CutPath[]> lines(new CutPath[kept.size()]);
    for (size_t k = 0; k < kept.size(); ++k)
        lines[k].copyFrom(kept[k]);
    const int n = static_cast<int>(kept.size());
    const ShapeParams* shape = joint->shape(0);
    const float C = 2.0f * 3.14159265f * shape->radius1;
    double referenceSeconds = 0, reachSeconds = 0;
    long points = 0;
    bool same = true;
    for (auto _ : state) {
        std::vector<int> bits[2];
        std::vector<float> dists[2];
        for (int way = 0; way < 2; ++way) {
            const auto start = std::chrono::steady_clock::now();
            const PointClassifier classifier(shape, lines.get(), n);
            for (int k = 0; k < n; ++k)
                for (const CutPoint* p : lines[static_cast<size_t>(k)].points) {
                    float d = 0;
                    bits[way].push_back(way == 0 ? model3d_classifypoint(shape, lines.get(), n, p, k, "in", C, 0, &d)
                                                 : classifier.classify(p, k, C, &d));
                    dists[way].push_back(d);
                }
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            (way == 0 ? referenceSeconds : reachSeconds) += s;
        }
        points += static_cast<long>(bits[0].size());
        same = same && bits[0] == bits[1] &&
               std::memcmp(dists[0].data(), dists[1].data(), dists[0].size() * sizeof(float)) == 0;
    }
    if (!same)
        state.SkipWithError("the two classifications differ");
    const double runs = static_cast<double>(state.iterations());
    state.counters["lines"] = n;
    state.counters["points"] = static_cast<double>(points) / runs;
    state.counters["every_segment_ms"] = 1000.0 * referenceSeconds / runs;
    state.counters["reach_ms"] = 1000.0 * reachSeconds / runs;
    state.counters["ratio"] = reachSeconds / referenceSeconds;
}

// The node files, as a user keeps them: 69 pipes at one place (every
// branch as Add Branch makes it from the first), 50 pipes at one place each
// turned 7 degrees on (overlapping holes), 21 pipes spread along the header.
const char* const NODE_FILES[] = {"node_stack69", "node_overlap50", "node_spread21"};
const int TAB_GOAL_MS[] = {2000, 5000, 0};

// A node file opened through the program (started headless once for the
// run), for as long as the benchmark runs.
class OpenedNode {
public:
    explicit OpenedNode(const char* name)
    {
        static const bool started = [] {
            tubrix_test::useMemoryRegistry();
            const bool ok = program_start(nullptr, "", SW_SHOW) != 0;
            tubrix_test::pump();
            return ok;
        }();
        const std::string path = std::string(NODE_FILES_DIR) + "/" + name + ".kxj";
        if (!started || open_docfile(path.c_str(), &joint, DOCFILE_NO_RECENT) != DOCFILE_OPENED)
            joint = nullptr;
        tubrix_test::advance(1000);
        tubrix_test::pump();
    }
    ~OpenedNode()
    {
        if (joint)
            DestroyWindow(joint->hwndChild);
        tubrix_test::pump();
    }
    OpenedNode(const OpenedNode&) = delete;
    OpenedNode& operator=(const OpenedNode&) = delete;

    JointWindow* joint = nullptr;
};

// The 3D tab opened on a node file just opened: its lines, render lines and
// model, through the tab's own call.
void NodeFileTab3D(benchmark::State& state)
{
    const size_t i = static_cast<size_t>(state.range(0));
    OpenedNode opened(NODE_FILES[i]);
    JointWindow* joint = opened.joint;
    if (!joint) {
        state.SkipWithError("the node file did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        joint->invalidate(PS_DISP, CV_ALL, -1);
        joint->messages.clear();
        state.ResumeTiming();
        if (!joint->buildFor3D())
            state.SkipWithError("the build stopped");
    }
    state.SetLabel(NODE_FILES[i]);
    if (TAB_GOAL_MS[i] > 0)
        state.counters["goal_ms"] = TAB_GOAL_MS[i];
}

// The print set of a node file just opened, from scratch, as a print of the
// changed joint computes it.
void NodeFilePrint(benchmark::State& state)
{
    const size_t i = static_cast<size_t>(state.range(0));
    OpenedNode opened(NODE_FILES[i]);
    JointWindow* joint = opened.joint;
    if (!joint) {
        state.SkipWithError("the node file did not open");
        return;
    }
    for (auto _ : state) {
        joint->invalidate(PS_PRINT, CV_ALL, -1);
        joint->messages.clear();
        joint->pathsFor(-1, PS_PRINT);
    }
    state.SetLabel(NODE_FILES[i]);
    if (std::string(NODE_FILES[i]) == "node_spread21")
        state.counters["goal_ms"] = 50;
}

}  // namespace

BENCHMARK(NodeFileTab3D)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NodeFilePrint)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeHeaderClassification)->Arg(21)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeGenPathPrint)->Arg(21)->Arg(69)->Unit(benchmark::kMillisecond);
BENCHMARK(NodeBuild3D)
    ->Args({21, 0, 0})
    ->Args({69, 0, 0})
    ->Args({69, 1, 0})
    ->Args({69, 0, 1})
    ->Args({69, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// The NodeFile benchmarks start the program headless.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 1);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    tubrix_test::startHeadless();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
