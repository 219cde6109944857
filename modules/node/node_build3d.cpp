// The node's 3D model: one tube per component built in its own frame and
// turned into place, long enough to show the pipes a little beyond the box
// of the joint's cut lines, with the component names and the axes while
// annotating.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/path_kinds.h"
#include "geometry/path_set.h"
#include "model3d/axes_labels.h"
#include "model3d/part_builder.h"
#include "model3d/scene_part.h"
#include "modules/node/node.h"
#include "modules/node/node_geometry.h"
#include "modules/node/node_lines.h"

namespace {

constexpr float NO_BOUND = 1e10f;

struct Box {
    float xmin = NO_BOUND, xmax = -NO_BOUND;
    float ymin = NO_BOUND, ymax = -NO_BOUND;
    float zmin = NO_BOUND, zmax = -NO_BOUND;

    void widen(const CutPoint& p)
    {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
        zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
    }
    bool empty() const { return xmin > xmax; }
};

float length3(float x, float y, float z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// The smallest x of the end cut's outside template line: cut-line points
// that map before it lie on the part of the pipe cut away.
float endCutMinimum(JointWindow* joint, bool mitered, int c)
{
    const CutPath* line = joint->paths.templatePath(PS_DISP, c, 0, 0);
    if (!line || line->count() < 3 || node_path_mode(mitered, c, 0) != PM_ENDCUT)
        return -NO_BOUND;
    float v = NO_BOUND;
    for (const CutPoint* p : line->points)
        v = std::min(v, p->x);
    return v;
}

Box cutLineBox(JointWindow* joint, bool mitered, int N)
{
    Box box;
    for (int c = 0; c < N; ++c) {
        if (joint->messages.find(c, -1, 1))
            continue;
        const float v = endCutMinimum(joint, mitered, c);
        const int ends = node_cutcount(joint, N, c);
        for (int e = 0; e < ends; ++e) {
            if (joint->messages.find(c, e, 5))
                continue;
            for (int kind = 0; kind < 2; ++kind) {
                const CutPath* line = joint->paths.cutLine(PS_DISP, c, e, kind);
                if (!line)
                    continue;
                for (const CutPoint* p : line->points) {
                    if (p->param == CUTPOINT_NONE)
                        continue;
                    CutPoint flat;
                    node_mappoint(joint, p, &flat, c);
                    if (flat.x > v)
                        box.widen(*p);
                }
            }
        }
    }
    return box;
}

CutPoint explodeVector(float headerOd)
{
    CutPoint e;
    e.z = 1.5f * headerOd;
    return e;
}

int buildTube(JointWindow* joint, WPARAM wParam, int component, float* start, float* end)
{
    return model3d_buildpart(joint, static_cast<int>(wParam), component, settings_resolution(), nullptr, start,
                             end, EM_EXTEND, EM_EXTEND, BP_OWNFRAME);
}

// The component's name along the pipe near the end of its range, on both sides.
void label(JointWindow* joint, int c, float od, float rangeEnd)
{
    const std::string name = joint->componentName(c);
    const float z = rangeEnd - od / 16.0f;
    const KitLabel labels[] = {
        {name.c_str(), {-od / 2.0f, 0.0f, z}, {0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, od / 2.0f, 1},
        {name.c_str(), {od / 2.0f, 0.0f, z}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, od / 2.0f, 0},
    };
    kit_annotate_labels(joint, c, labels, 2);
}

}  // namespace

NodeTubeRanges node_tube_ranges(JointWindow* joint)
{
    const NodeParams& p = node_params(joint);
    const int N = node_component_count(p.mitered, p.jointCount);
    const float od0 = p.pipes.empty() ? 0.0f : p.pipes[0].od;
    const float R = od0 * 0.5f;
    const Box b = cutLineBox(joint, p.mitered, N);

    NodeTubeRanges r;
    r.headerStart = b.zmin - R;
    r.headerEnd = p.mitered ? std::sqrt(2.0f * b.zmax * b.zmax + b.ymax * b.ymax) + R : b.zmax + R;
    // No cut-line point: the mitered header's end would rest on the box's
    // initial bounds, so an empty box falls back as well.
    if (b.empty() || r.headerStart > r.headerEnd) {
        r.headerStart = -2.0f * od0;
        r.headerEnd = 2.0f * od0;
    }
    if (b.empty()) {
        // No cut-line point: every other tube spans the header's fallback.
        r.secondEnd = 2.0f * od0;
        r.branchStart = -2.0f * od0;
        r.branchEnd = 2.0f * od0;
    } else {
        r.secondEnd = std::max(length3(b.xmin, b.ymin, b.zmax), length3(b.xmax, b.ymax, b.zmax)) + R;
        r.branchStart = b.zmin - R;
        r.branchEnd = std::max(length3(b.xmin, b.ymin, b.zmin), length3(b.xmax, b.ymax, b.zmax)) + R;
    }
    return r;
}

void node_build3d(JointWindow* joint, WPARAM wParam)
{
    node_branchtable(joint);
    const NodeParams& p = node_params(joint);
    if (p.pipes.empty())
        return;
    const bool mitered = p.mitered;
    const int N = node_component_count(mitered, p.jointCount);
    const float od0 = p.pipes[0].od;
    const CutPoint explode = explodeVector(od0);
    const bool annotate = kit_annotate() != 0;
    const CutPath* table = node_table(joint);
    const float theta0 = table->count() > 0 ? table->points[0]->z : p.pipes[0].angle * NODE_PI / 180.0f;

    NodeTubeRanges r = node_tube_ranges(joint);
    buildTube(joint, wParam, 0, &r.headerStart, &r.headerEnd);
    ScenePart* header = kit_add_part(joint, 0, mitered ? &explode : nullptr);
    if (annotate) {
        label(joint, 0, od0, r.headerEnd);
        model3d_addaxes(joint, N + 1, 0.8f * od0, od0 / 100.0f, "+", "-", "90", "270", "0", "180");
        kit_add_part(joint, N + 1, nullptr);
    }
    header->addRotate(-theta0, 0.0f, 0.0f);

    if (mitered && N > 1) {
        float start = r.headerStart, end = r.secondEnd;
        buildTube(joint, wParam, 1, &start, &end);
        if (annotate)
            label(joint, 1, od0, end);
        ScenePart* second = kit_add_part(joint, 1, &explode);
        const float mu = p.miterAngle * NODE_PI / 180.0f;
        second->addRotate(0.0f, NODE_PI, 0.0f);
        second->addRotate(NODE_PI - mu - theta0, 0.0f, 0.0f);
    }

    for (int i = mitered ? 2 : 1; i < N; ++i) {
        if (joint->messages.find(i, -1, 1))
            continue;
        const int pipe = node_pipe_of(mitered, i);
        if (pipe >= static_cast<int>(p.pipes.size()) || pipe >= table->count())
            continue;
        const NodePipe& b = p.pipes[static_cast<size_t>(pipe)];
        const float theta = table->points[static_cast<size_t>(pipe)]->z;
        // The branches share one range: each includes what the builder
        // widened it to for the branches before it.
        buildTube(joint, wParam, i, &r.branchStart, &r.branchEnd);
        if (annotate)
            label(joint, i, b.od, r.branchEnd);
        ScenePart* part = kit_add_part(joint, i, &explode);
        part->addRotate(-theta, 0.0f, 0.0f);
        part->addTranslate(b.offset, 0.0f, b.displacement);
        part->addRotate(0.0f, 0.0f, -b.rotation * NODE_PI / 180.0f);
    }
}
