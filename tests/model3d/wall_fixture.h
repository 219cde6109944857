// Fixtures of the wall tests: a pipe joint of closed forms whose render
// views the test fills with flat lines, and the colour histogram and
// radius checks of a built mesh.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/template_view.h"
#include "model3d/scene_model.h"
#include "support/geometry/line_joint.h"

// Flat point of a pipe template of radius r: x along the axis, y around it.
inline CutPoint flat_point(float x, float y, float r)
{
    CutPoint p;
    p.x = x;
    p.y = y;
    p.angle = y / r;
    p.param = y / r;
    return p;
}

// A pipe component of radius r and wall t in its own scene; render views
// are added pairwise with addView.
struct WallJoint {
    explicit WallJoint(float r = 1.0f, float t = 0.2f, int components = 1, const char* units = "in")
        : line(make(r, t, components), units)
    {
        line.joint.scene = &scene;
        scene.setJoint(&line.joint);
    }
    // The given components (a cone, say).
    explicit WallJoint(std::vector<LineComponent> components, const char* units = "in")
        : line(std::move(components), units)
    {
        line.joint.scene = &scene;
        scene.setJoint(&line.joint);
    }
    static std::vector<LineComponent> make(float r, float t, int n)
    {
        std::vector<LineComponent> c = pipes(n, r);
        for (LineComponent& k : c)
            k.thickness = t;
        return c;
    }
    // One outer and one inner render view of kind (PM_*) from the same flat
    // points, on end e of component c; its template line kinds 2e and 2e + 1.
    void addView(const std::vector<CutPoint>& points, int kind, int reversed, int c = 0, int e = 0, int flip = 0)
    {
        PathSet& paths = line.joint.paths;
        for (int row = 0; row < 2; ++row) {
            CutPath* p = paths.templatePath(PS_DISP, c, e, 2 * e + row);
            p->clear();
            for (const CutPoint& q : points)
                p->push(&q);
            p->kind = kind;
            p->reversed = reversed;
            p->joint = &line.joint;
            p->component = c;
            p->circumference = 2.0f * 3.1415927f * line.components[static_cast<size_t>(c)].radius1;
            paths.addRowView(row, c, &paths, c, e, 2 * e + row, c, line.units.c_str(), kind, row, row == 0 ? 1 : 0,
                             0.0f, 0.0f, flip);
        }
    }
    std::vector<CutPoint>& mesh(int i = 0) { return scene.meshAt(i); }

    SceneModel scene;
    LineJoint line;
};

// Triangles per colour.
inline std::map<unsigned, int> colour_histogram(const std::vector<CutPoint>& mesh)
{
    std::map<unsigned, int> h;
    for (size_t i = 0; i + 3 <= mesh.size(); i += 3)
        ++h[static_cast<unsigned>(scene_vertex_colour(mesh[i]))];
    return h;
}

// Distance of a vertex from the z axis.
inline double radial(const CutPoint& p)
{
    return std::sqrt(double(p.x) * p.x + double(p.y) * p.y);
}

inline bool finite_point(const CutPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
