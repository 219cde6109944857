// Time of the part builder for one pipe of a miter (OD 6, ID 5, joint angle
// 90 degrees) at "Best Resolution" (150 steps): cut face, walls and end face
// from a 151-point cut line on each surface. The joint answers in closed
// form through the pipe's own surface. Run: build/model3d/part_builder_benchmark
#include <benchmark/benchmark.h>

#include <cmath>

#include "geometry/cut_path.h"
#include "geometry/joint_face.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "geometry/pipe_params.h"
#include "model3d/part_builder.h"
#include "model3d/scene_model.h"

namespace {

// Half of the outer diameter 6 and of the inner diameter 5.
constexpr float R = 3.0f;
constexpr float RI = 2.5f;
constexpr int STEPS = 150;

// A joint with a single pipe and fixed answers, complete once constructed: row 0 holds the cut
// line on the outer surface and row 1 the one on the inner surface.
class MiterPipe final : public JointFace {
public:
    MiterPipe()
    {
        scene.setJoint(this);
        pipe = new PipeParams(this, 0);
        for (int row = 0; row < 2; ++row) {
            CutPath* line = paths.templatePath(PS_DISP, 0, 0, row);
            const float radius = row == 0 ? R : RI;
            // The bound is inclusive, giving 151 points from -pi to pi, so the first and last meet
            // at the seam.
            for (int j = 0; j <= STEPS; ++j) {
                // The unrolled coordinate is R * a on both rows, so the inner line spans the same
                // -9.42 to 9.42 as the outer one; only the axial cosine uses the row's own radius.
                const float a = -3.1415927f + 2.0f * 3.1415927f * static_cast<float>(j) / STEPS;
                // The cut plane z = y at 90 degrees, y = radius cos a on the surface.
                line->pushXYZ(radius * std::cos(a), R * a, 0.0f, a, R, a, 0);
            }
            line->kind = PM_ENDCUT;
            line->reversed = 1;
            line->joint = this;
            paths.addRowView(row, 0, &paths, 0, 0, row, 0, "in", PM_ENDCUT, row, row == 0 ? 1 : 0, 0.0f, 0.0f, 0);
        }
    }
    // The pipe is owned through a raw pointer and released here, before the scene and path members
    // are destroyed.
    ~MiterPipe() override { delete pipe; }

    int doPoint(CutPoint*, float, float, float, int, int, unsigned) override { return 0; }
    int do3DPoint(CutPoint* out, int, float radius, float axial, float angle) override
    {
        return pipe->makePoint(out, radius, axial, angle);
    }
    int mapPoint(const CutPoint* p3d, CutPoint* flat, int) override { return pipe->toFlat(p3d, flat); }
    int mapTo3D(CutPoint* p3d, const CutPoint* flat, int, float, float radius, unsigned) override
    {
        return pipe->toSpace(p3d, flat, radius);
    }
    ShapeParams* shape(int) override { return pipe; }
    int componentType(int) override { return SHAPE_PIPE; }
    int pathMode(int, int) override { return PM_ENDCUT; }
    const char* moduleClass() const override { return "miter"; }
    // Only the first letter is looked at: names starting with U get inches, the rest an empty
    // text.
    const char* getS(const char* name) override { return name[0] == 'U' ? "in" : ""; }
    void fillShape(int, ShapeParams* out) override
    {
        out->radius1 = out->radius2 = R;
        out->thickness = R - RI;
    }
    bool hasDialog() const override { return false; }
    int errorListed(int, int) const override { return 0; }
    int errorInResult(unsigned, int) const override { return 0; }
    SceneModel* sceneModel() override { return &scene; }
    const char* setting(const char*) const override { return nullptr; }
    int settingInt(const char*) const override { return 0; }
    int resolution() const override { return STEPS; }
    PathSet* pathStore() override { return &paths; }
    float odOf(int) override { return 2 * R; }
    // Twice the inner radius, 5; the thickness of 0.5 is given by fillShape.
    float wallOf(int) override { return 2 * RI; }

    SceneModel scene;
    PathSet paths{this};
    ShapeParams* pipe = nullptr;
};

void BM_MiterPartAtBestResolution(benchmark::State& state)
{
    // Built outside the loop, so setting up the pipe and its cut lines is not timed.
    MiterPipe joint;
    for (auto _ : state) {
        // Without clearing, triangles would pile up from pass to pass, and both the time and the
        // count would grow.
        joint.scene.clearMesh(-1);
        // Passed by address, so they are set anew for each pass in case the builder writes to
        // them.
        float low = 0.0f, high = 2 * R;
        model3d_buildpart(&joint, 0, 0, STEPS, nullptr, &low, &high, EM_EXTEND, EM_EXTEND, 0);
        benchmark::DoNotOptimize(joint.scene.meshAt(0).data());
    }
    // Three vertices make a triangle; the count is that of the mesh left by the last pass.
    state.counters["triangles"] = static_cast<double>(joint.scene.meshAt(0).size() / 3);
}
BENCHMARK(BM_MiterPartAtBestResolution)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
