// The union's lines: every block's joint generates and declares its own,
// and the union lays them onto its template, moved by the block's
// displacement, rotation (a plate's shift) and reversal. Holes and plugs
// (and, unless simplified, every printed line) are shown as moved views of
// the block joint's own lines; end cuts are merged into the union's own
// lines, one per end slot and line role. The 3D part is the base surface
// trimmed by what was gathered.
#include "modules/assembly/union.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/host/module_messages.h"
#include "app/joint/build_watch.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "geometry/path_set.h"
#include "geometry/shape_params.h"
#include "geometry/template_seam.h"
#include "geometry/template_view.h"
#include "geometry/units.h"
#include "model3d/part_builder.h"
#include "model3d/plate_builder.h"
#include "model3d/scene_model.h"

namespace {

inline constexpr float ARC_PI = 3.1415927f;
inline constexpr float MISSING_PARAM = -9999.0f;
inline constexpr int NO_MEAN_LENGTH = VIEW_NO_MEAN_LENGTH;  // 0x20: not gathered
inline constexpr int NOT_DRAWN = VIEW_NOT_DRAWN;            // 0x10: cleared on every gathered view

// The unions gathering now: one asked again meanwhile (a chain of unions
// naming each other, which the blocks never follow) gathers nothing.
std::set<JointWindow*>& gathering()
{
    static std::set<JointWindow*> joints;
    return joints;
}

// The union's mark in gathering() while its gathering runs, gone however it
// ends: a stop with Esc throws through it.
class GatheringNow {
public:
    explicit GatheringNow(JointWindow* joint) : joint_(joint) { gathering().insert(joint); }
    ~GatheringNow() { gathering().erase(joint_); }
    GatheringNow(const GatheringNow&) = delete;
    GatheringNow& operator=(const GatheringNow&) = delete;

private:
    JointWindow* joint_;
};

// Work the union asks of a block's joint (its lines, its views): a stop
// with Esc in it drops what that joint had begun, its messages with it,
// before the stop goes on up to the build's watch.
template <typename Work>
void inBlockJoint(JointWindow* other, int set, Work&& work)
{
    try {
        work();
    } catch (const BuildStopped&) {
        other->invalidate(set, CV_ALL, -1);
        throw;
    }
}

// A block's joint and its component index, when the block may be gathered.
JointWindow* blockJoint(const UnionBlock& b, int* c)
{
    *c = -1;
    JointWindow* other = union_find(b.joint);
    if (!union_joinable(other) || b.component.empty())
        return nullptr;
    *c = other->findComponent(b.component.c_str());
    return *c >= 0 ? other : nullptr;
}

// Which blocks repeat an earlier one (same joint, component, displacement,
// rotation and reversal, the numbers compared as numbers: -0 is 0, and a
// block of a number that is none equals no other), in one pass.
std::vector<bool> repeatedBlocks(const std::vector<UnionBlock>& blocks)
{
    using Key = std::tuple<std::string, std::string, float, float, int>;
    std::set<Key> seen;
    std::vector<bool> repeated(blocks.size(), false);
    for (size_t n = 0; n < blocks.size(); ++n) {
        const UnionBlock& b = blocks[n];
        if (std::isnan(b.displacement) || std::isnan(b.rotation))
            continue;
        const Key key{b.joint, b.component, b.displacement + 0.0f, b.rotation + 0.0f, b.orientation};
        repeated[n] = !seen.insert(key).second;
    }
    return repeated;
}

struct Gather {
    JointWindow* joint;
    PathSet& own;
    ShapeParams* u;
    std::string units;
    int set;
    int single = 1;
    std::map<std::tuple<int, int, int>, bool> used;  // (component, end slot, line)
};

void copyQuadrants(Gather& g, JointWindow* other, TemplateView* v, int c, int toComponent, int e, int o, float shift,
                   float roll, bool keepMissing)
{
    v->prepare(g.units.c_str(), g.u);
    for (int i = 0; i < QUADRANT_POINTS; ++i) {
        CutPoint q;
        other->paths.flatQuadrant(&q, c, v->end, i, nullptr);
        if (!(keepMissing && q.param == MISSING_PARAM))
            v->applyOverride(&q, o, shift, roll);
        g.own.setFlatQuadrant(&q, toComponent, e, i);
    }
}

// One end cut of list (0 print, 1 render row 0, 2 render row 1) merged into
// its targets.
void mergeView(Gather& g, JointWindow* other, int c, TemplateView* v, int list, CutPath* line, int o, float shift,
               float roll, float f)
{
    int e = line->direction() == 2 ? 1 : 0;
    if (o == 1)
        e ^= 1;
    struct Target {
        int component, line;
    };
    std::vector<Target> targets;
    if (list == 1) {
        targets.push_back({1, 0});
    } else if (list == 2) {
        targets.push_back({1, 1});
    } else if (v->lineRole == 0 || v->lineRole == 1) {
        targets.push_back({0, v->lineRole});
    } else if (v->lineRole == 2) {
        if (g.single)
            targets.push_back({0, 2});
        else
            targets = {{0, 0}, {0, 1}};
    } else {
        return;
    }
    if (g.u && g.u->getType() == SHAPE_CONE && g.u->radius1 != g.u->radius2) {
        const ShapeParams* s = other->shape(c);
        const float own15 = g.u->eval(15, 0.0f);
        const float their15 = s ? s->eval(15, 0.0f) : 0.0f;
        const float their16 = s ? s->eval(16, 0.0f) : 0.0f;
        shift = 0.5f * (own15 - f * their15);
        if (o == 1)
            shift += 0.5f * (their16 + their15);
    }
    for (size_t t = 0; t < targets.size(); ++t) {
        const Target& target = targets[t];
        CutPath* into = g.own.templatePath(g.set, target.component, e, target.line);
        if (!into)
            continue;
        bool& mark = g.used[{target.component, e, target.line}];
        if (!mark) {
            into->clear();
            into->kind = PM_ENDCUT;
            const int flags = v->flags & ~NOT_DRAWN;
            if (list == 0) {
                const int inside = v->lineRole == 1 || t == 1 ? 1 : v->pen;
                g.own.addView(v->lineRole, 0, &g.own, 0, e, target.line, 256 + e, g.units.c_str(), PM_ENDCUT, inside,
                              flags, 0.0f, 0.0f, 0);
            } else {
                g.own.addRowView(list - 1, 0, &g.own, 1, e, list - 1, e, g.units.c_str(), PM_ENDCUT, v->pen, flags,
                                 0.0f, 0.0f, 0);
            }
            v->buildPathOverride(into, g.units.c_str(), g.set, g.u, g.joint, 0, o, shift, roll);
            into->kind = PM_ENDCUT;
            mark = true;
            if (list == 1)
                copyQuadrants(g, other, v, c, 1, e, o, shift, roll, false);
            if (v->flags & VIEW_PRIMARY)
                copyQuadrants(g, other, v, c, 0, e, o, shift, roll, true);
        } else {
            CutPath moved, before;
            v->buildPathOverride(&moved, g.units.c_str(), g.set, g.u, g.joint, 0, o, shift, roll);
            before.copyFrom(into);
            into->clear();
            if (e == 0)
                into->mergeFar(&moved, &before);
            else
                into->mergeNear(&moved, &before);
            into->kind = PM_ENDCUT;
        }
    }
}

// A view of the block joint's own line, moved.
void movedView(Gather& g, TemplateView* v, int list, int kind, int o, float shift, float roll)
{
    const int flags = v->flags & ~NOT_DRAWN;
    if (list == 0) {
        if (!g.single && v->lineRole == 2) {
            g.own.addView(1, 0, v->pathSet, v->component, v->end, v->lineKind, v->lineId, v->units, kind, 1,
                          v->flags & ~(NOT_DRAWN | VIEW_PRIMARY), shift, roll, o);
            g.own.addView(0, 0, v->pathSet, v->component, v->end, v->lineKind, v->lineId, v->units, kind, 0, flags,
                          shift, roll, o);
        } else {
            g.own.addView(v->lineRole, 0, v->pathSet, v->component, v->end, v->lineKind, v->lineId, v->units, kind,
                          v->pen, flags, shift, roll, o);
        }
        return;
    }
    g.own.addRowView(list - 1, 0, v->pathSet, v->component, v->end, v->lineKind, v->lineId, v->units, kind, v->pen,
                     flags, shift, roll, o);
}

// Gathers one block; false when its joint's error on the component stops
// the gathering.
bool gatherBlock(Gather& g, const UnionParams& p, size_t n)
{
    const UnionBlock& b = p.blocks[n];
    int c = -1;
    JointWindow* other = blockJoint(b, &c);
    if (!other)
        return true;
    inBlockJoint(other, PS_DISP, [&] { other->pathsFor(c, PS_DISP); });
    int e = other->messages.find(c, -1, 1) ? 1 : 0;
    if (other->messages.errorFlag)
        e |= static_cast<int>(ML_ERROR);
    if (e) {
        const std::string text = std::string(other->getS("JointName")) + " returned an error";
        g.joint->addMessage(e, text.c_str());
        if (e == static_cast<int>(ML_ERROR | 1u))
            return false;
    }
    // Generating the lines just now drops the joint's print views: declared
    // again (nothing when they still stand).
    inBlockJoint(other, g.set, [&] {
        other->proc(other->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(c), g.set);
        other->proc(other->hwndDialog, WM_USER_DECLARERENDERPATHS, static_cast<WPARAM>(c), g.set);
    });
    const PathSet::ViewList lists[3] = {other->paths.viewGroup(c), other->paths.rowViews(0, c),
                                        other->paths.rowViews(1, c)};
    const float roll = union_roll(b.rotation, g.joint->componentType(0), g.joint->odOf(0));
    const int o = b.orientation;
    for (int list = 0; list < 3; ++list) {
        for (TemplateView* v : lists[list]) {
            if (!v || (v->flags & NO_MEAN_LENGTH))
                continue;
            CutPath* line = v->path(g.set);
            if (!line || line->count() < 3)
                continue;
            const float f = units_factor(v->units, g.units.c_str());
            const float shift = b.displacement / f;
            const float vroll = roll / f;
            const int kind = line->kind;
            if (kind == PM_HOLECUT || kind == PM_PLUGCUT || (list == 0 && p.simplify == 0))
                movedView(g, v, list, kind, o, shift, vroll);
            else
                mergeView(g, other, c, v, list, line, o, shift, vroll, f);
        }
    }
    return true;
}

void finish(Gather& g)
{
    if (!g.u)
        return;
    for (int component = 0; component < 2; ++component)
        for (int e = 0; e < 2; ++e)
            for (int line = 0; line < 2; ++line) {
                CutPath* path = g.own.templatePath(g.set, component, e, line);
                if (!path || path->kind != PM_ENDCUT || path->count() == 0)
                    continue;
                for (CutPoint* point : path->points) {
                    seam_onto_template(*g.u, point);
                    const float a = g.u->flatAngle(point, 0);
                    point->angle = a;
                    point->param = a;
                }
            }
}

}  // namespace

float union_roll(float rotation, int componentType, float od)
{
    if (componentType == SHAPE_PLATE)
        return rotation;
    // Validation refuses a rotation that is no number; nothing turns by one.
    if (!std::isfinite(rotation))
        return 0.0f;
    // The remainder in double is exact for every float, however large.
    double r = std::fmod(static_cast<double>(rotation), 360.0);
    if (r > 180.0)
        r -= 360.0;
    else if (r <= -180.0)
        r += 360.0;
    if (componentType == SHAPE_PIPE || componentType == SHAPE_CONE)
        return static_cast<float>(r) / 180.0f * ARC_PI * od / 2.0f;
    return 0.0f;
}

int union_genpath(JointWindow* joint, int what, int, int set, int count)
{
    if (!joint || gathering().count(joint))
        return 0;
    const UnionParams p = union_params(joint);
    for (const UnionBlock& b : p.blocks) {
        int c = -1;
        if (JointWindow* other = blockJoint(b, &c))
            inBlockJoint(other, set, [&] { other->genPath(what, c, set, count); });
    }
    return 0;
}

namespace {

void gather(JointWindow* joint, int set)
{
    GatheringNow now(joint);
    PathSet& own = joint->paths;
    own.clearViewGroup(0);
    own.clearViewGroup(1);
    own.clearRowViews(0, 0);
    own.clearRowViews(1, 0);
    const UnionParams p = union_params(joint);  // a copy: the blocks' joints are asked meanwhile
    Gather g{joint, own, joint->shape(0), p.units, set, 1, {}};
    for (const UnionBlock& b : p.blocks) {
        int c = -1;
        JointWindow* other = blockJoint(b, &c);
        if (!other)
            continue;
        inBlockJoint(other, set,
                     [&] { other->proc(other->hwndDialog, WM_USER_DECLAREPRINTPATHS, static_cast<WPARAM>(c), set); });
        for (TemplateView* v : other->paths.viewGroup(c)) {
            if (v && !(v->flags & NO_MEAN_LENGTH) && v->lineRole == 1) {
                g.single = 0;
                break;
            }
        }
    }
    const std::vector<bool> repeated = repeatedBlocks(p.blocks);
    for (size_t n = 0; n < p.blocks.size(); ++n)
        if (!repeated[n] && !gatherBlock(g, p, n))
            break;
    finish(g);
    joint->markvalid(set, CV_PRINTPATHS, 0);
    joint->markvalid(set, CV_RENDERPATHS, 0);
}

}  // namespace

void union_declareprint(JointWindow* joint, int set)
{
    if (!joint || joint->isvalid(set, CV_PRINTPATHS, 0) || gathering().count(joint))
        return;
    try {
        gather(joint, set);
    } catch (const BuildStopped&) {
        // The views and merged lines gathered so far go with the stop.
        joint->invalidate(set, CV_PRINTPATHS, -1, 1);
        joint->invalidate(set, CV_RENDERPATHS, -1, 1);
        throw;
    }
}


void union_declarerender(JointWindow* joint)
{
    if (joint->isvalid(PS_DISP, CV_RENDERPATHS, 0) && joint->isvalid(PS_DISP, CV_PRINTPATHS, 0))
        return;
    joint->proc(joint->hwndDialog, WM_USER_DECLAREPRINTPATHS, 0, PS_DISP);
}

void union_build3d(JointWindow* joint, WPARAM wParam)
{
    const int type = joint->componentType(0);
    const ShapeParams* u = joint->shape(0);
    float start = 0.0f, end = 0.0f;
    if (type == SHAPE_PLATE) {
        model3d_buildplate(joint, static_cast<int>(wParam), 0, settings_resolution(), nullptr, &start, &end, 0, 0, 1);
    } else {
        int mode = 0;
        if (type == SHAPE_CONE && u) {
            start = u->eval(9, 0.0f);
            end = u->eval(10, 0.0f);
            mode = 2;
        }
        model3d_buildpart(joint, static_cast<int>(wParam), 0, settings_resolution(), nullptr, &start, &end, mode, mode,
                          1);
    }
    joint->scene.addPart(0, joint->getS("Units"), nullptr, 1);
}
