// The joint's validity flags, invalidation with its propagation to the
// joints that refer to this one, and the pulls that regenerate paths.
#include "app/joint/joint_path_state.h"

#include "app/joint/build_watch.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "app/host/module_messages.h"
#include "app/host/module_table.h"
#include "app/joint/open_joints.h"
#include "app/settings/settings.h"
#include "geometry/cut_path.h"
#include "app/joint/joint_views.h"

#include <algorithm>
#include <set>

namespace {

// CV_ALL passes this test although it has no flags of its own; invalidate takes it as a request
// for every kind.
bool validArgs(int set, int kind) { return (set == 0 || set == 1) && kind >= 0 && kind <= CV_ALL; }

// Cut and template lines keep flags per path set. The later kinds share the PS_DISP row, so asking
// for them with either set reaches the same flags.
std::vector<int>& flagsOf(JointWindow* joint, int set, int kind)
{
    const int row = kind <= CV_TEMPLATEPATHS ? set : PS_DISP;
    return joint->validity[row][kind];
}

void clearLine(CutPath* path)
{
    if (path)
        path->clear();
}

// Empties the lines but keeps the CutPath objects in their slots. The reserve comes first because
// the component may lie beyond the current size and is used as an index right after.
void clearCutLines(JointWindow* joint, int set, int component)
{
    PathSet& ps = joint->paths;
    ps.reserve(component, 0);
    auto& ends = ps.cutLines[set][static_cast<size_t>(component)];
    for (size_t end = 0; end < ends.size(); ++end) {
        clearLine(ends[end][1]);
        clearLine(ends[end][0]);
        // Quadrant points are reset for the display set only. They are overwritten with the
        // missing marker so that no point of the old shape is left to be read.
        if (set == PS_DISP) {
            ps.ensureQuadrants(component, static_cast<int>(end));
            for (int i = 0; i < QUADRANT_POINTS; ++i) {
                const CutPoint none = missing_cutpoint();
                ps.set3DQuadrant(&none, component, static_cast<int>(end), i);
            }
        }
    }
}

void clearTemplateLines(JointWindow* joint, int set, int component)
{
    PathSet& ps = joint->paths;
    ps.reserve(component, 0);
    auto& ends = ps.templatePaths[set][static_cast<size_t>(component)];
    for (size_t end = 0; end < ends.size(); ++end) {
        for (int kind : {1, 0, 2, 3})
            clearLine(ends[end][static_cast<size_t>(kind)]);
        if (set == PS_DISP) {
            ps.ensureQuadrants(component, static_cast<int>(end));
            for (int i = 0; i < QUADRANT_POINTS; ++i) {
                const CutPoint none = missing_cutpoint();
                ps.setFlatQuadrant(&none, component, static_cast<int>(end), i);
            }
        }
    }
}

// Invalidates every joint that refers to `from`, once each: `visited` holds
// the joints this wave already reached, the starting joint included, so
// joints that refer to each other end the wave.
void propagate(JointWindow* from, int set, std::set<JointWindow*>& visited)
{
    // Copied, because getS may return the shared scratch buffer and the module calls below can
    // overwrite it.
    const std::string name = from->getS("JointName");
    for (size_t i = 0; i < joints.size(); ++i) {
        JointWindow* other = joints[i];
        if (!other || other == from || !other->hwndDialog || visited.count(other))
            continue;
        int uses = 0;
        other->proc(other->hwndDialog, WM_USER_USESJOINT, reinterpret_cast<WPARAM>(&uses),
                    reinterpret_cast<LPARAM>(name.c_str()));
        if (uses != 1)
            continue;
        visited.insert(other);
        // Propagation is switched off here: a wave started inside invalidate would have a fresh
        // visited set. With A and B referring to each other, A's wave reaches B, and the recursion
        // from B then skips A because it is already in visited.
        other->invalidate(set, CV_ALL, -1, 1);
        propagate(other, set, visited);
    }
}

}  // namespace

// A negative index writes the value to the slots that exist and adds none, so on an empty list it
// does nothing. The 3D model is one product for the whole joint, so its index is forced to slot 0.
void JointWindow::setvalid(int set, int kind, int index, int value)
{
    if (!validArgs(set, kind))
        return;
    if (kind == CV_MODEL3D)
        index = 0;
    std::vector<int>& flags = flagsOf(this, set, kind);
    if (index < 0) {
        std::fill(flags.begin(), flags.end(), value);
        return;
    }
    if (flags.size() < static_cast<size_t>(index) + 1)
        flags.resize(static_cast<size_t>(index) + 1, 0);
    flags[static_cast<size_t>(index)] = value;
}

void JointWindow::markvalid(int set, int kind, int index)
{
    setvalid(set, kind, index, 1);
}

// With a negative index the answer is 1 only if every known slot is 1; an empty list counts as not
// valid. A slot not seen before is added as 0, so a new component starts out of date.
int JointWindow::isvalid(int set, int kind, int index)
{
    if (!validArgs(set, kind))
        return 0;
    if (kind == CV_MODEL3D && index >= 0)
        index = 0;
    std::vector<int>& flags = flagsOf(this, set, kind);
    if (index < 0) {
        if (flags.empty())
            return 0;
        return std::all_of(flags.begin(), flags.end(), [](int f) { return f == 1; }) ? 1 : 0;
    }
    if (flags.size() < static_cast<size_t>(index) + 1)
        flags.resize(static_cast<size_t>(index) + 1, 0);
    return flags[static_cast<size_t>(index)];
}

// Drops the stored product and its flags together, for one component or, with a negative first,
// for all. CV_ALL, through the default branch, runs each kind in turn. Unless noPropagate is set,
// the joints that refer to this one are then invalidated completely for the same set.
void JointWindow::invalidate(int set, int kind, int first, int noPropagate)
{
    if (!validArgs(set, kind))
        return;
    switch (kind) {
    case CV_CUTPATHS: {
        // The loop bounds cover both cases: first = 3 gives count 4 and one pass, first = -1 runs
        // over all components.
        const int count = first < 0 ? static_cast<int>(paths.cutLines[set].size()) : first + 1;
        for (int c = first < 0 ? 0 : first; c < count; ++c)
            clearCutLines(this, set, c);
        for (CutPath& work : workPaths[set])
            work.clear();
        setvalid(set, CV_CUTPATHS, first, 0);
        break;
    }
    case CV_TEMPLATEPATHS: {
        const int count = first < 0 ? static_cast<int>(paths.templatePaths[set].size()) : first + 1;
        for (int c = first < 0 ? 0 : first; c < count; ++c)
            clearTemplateLines(this, set, c);
        setvalid(set, CV_TEMPLATEPATHS, first, 0);
        break;
    }
    case CV_VALIDATION:
        messages.clear();
        // Clearing the list drops the messages of all components, so all their flags go with it,
        // even when one component was asked for.
        setvalid(PS_DISP, CV_VALIDATION, -1, 0);
        break;
    case CV_PRINTPATHS: {
        paths.clearViewGroup(first);
        if (first < 0) {
            for (CutPath* extra : paths.extraPaths)
                clearLine(extra);
        } else {
            clearLine(paths.extraPath(first));
        }
        setvalid(PS_DISP, CV_PRINTPATHS, first, 0);
        break;
    }
    case CV_RENDERPATHS:
        paths.clearRowViews(0, first);
        paths.clearRowViews(1, first);
        setvalid(PS_DISP, CV_RENDERPATHS, first, 0);
        break;
    case CV_MODEL3D:
        scene.clearParts();
        scene.clearMesh(-1);
        setvalid(PS_DISP, CV_MODEL3D, 0, 0);
        break;
    default:
        if (set == PS_DISP)
            buildStopped = false;
        // Each nested call suppresses propagation, so a full invalidation sends one wave at the
        // end and not one per kind.
        invalidate(set, CV_VALIDATION, first, 1);
        invalidate(set, CV_CUTPATHS, first, 1);
        invalidate(set, CV_TEMPLATEPATHS, first, 1);
        invalidate(set, CV_PRINTPATHS, first, 1);
        invalidate(set, CV_RENDERPATHS, first, 1);
        invalidate(set, CV_MODEL3D, 0, 1);
        break;
    }
    if (!noPropagate) {
        std::set<JointWindow*> visited{this};
        propagate(this, set, visited);
    }
}

// Asks the module once per component and afterwards answers from the message list. The flag is set
// only after the call returns, so an exception leaves the component to be validated again.
int JointWindow::validate(int component)
{
    component &= 0xFF;
    if (isvalid(PS_DISP, CV_VALIDATION, component))
        return messages.find(component, -1, 3);
    int answer = 0;
    proc(hwndDialog, WM_USER_VALIDATE, static_cast<WPARAM>(component), reinterpret_cast<LPARAM>(&answer));
    markvalid(PS_DISP, CV_VALIDATION, component);
    return answer;
}

// Takes out of the request what is already valid, then has the module make the rest. With GP_BOTH
// (5), valid cut lines leave 2, the template lines alone; valid template lines leave 3, the cut
// lines alone; both valid leave 0 and the module is not called.
int JointWindow::genPath(int what, int component, int set, int count)
{
    if (what >= GP_3D && isvalid(set, CV_CUTPATHS, component))
        what -= 3;
    if ((what == GP_2D || what == GP_BOTH) && isvalid(set, CV_TEMPLATEPATHS, component))
        what -= 2;
    if (what < 1)
        return 0;
    // Print and render lines are dropped for all components before new lines are made, so none
    // made from the old ones remain.
    invalidate(set, CV_RENDERPATHS, -1);
    invalidate(set, CV_PRINTPATHS, -1);
    JointModule* module = moduleIndex >= 0 && moduleIndex < MODULE_TABLE_SIZE ? moduleTable[moduleIndex] : nullptr;
    if (!module || !module->callable() || !module->GenPath)
        return 0;
    int result = 0;
    try {
        result = module->genPath(this, what, component, set, count);
    } catch (const BuildStopped&) {
        // Stopped with Esc in these lines, perhaps while another joint (a
        // union) asked for them: what they had begun goes, messages found on
        // the way with it, before the stop goes on up to its watch.
        invalidate(set, CV_ALL, -1);
        throw;
    }
    // Reached only when the module returned normally; its result value does not matter for the
    // flags.
    if (what >= GP_3D)
        markvalid(set, CV_CUTPATHS, component);
    if (what == GP_2D || what == GP_BOTH)
        markvalid(set, CV_TEMPLATEPATHS, component);
    return result;
}

// Brings one component up to date in the order validation, cut lines, template lines, and stops at
// the first stage that leaves a matching message. A negative component runs through all named
// ones, up to an empty name or one starting with '-', and combines their answers with OR.
int JointWindow::pathsFor(int component, int set)
{
    if (component < 0) {
        int result = 0;
        for (int i = 0;; ++i) {
            const char* name = componentName(i);
            if (!*name || *name == '-')
                break;
            pathsFor(i, set);
            result |= messages.find(i, -1, 1);
        }
        return result;
    }
    validate(component);
    int result = messages.find(component, -1, 1);
    if (!result) {
        const int count = set == PS_DISP ? settings_resolution() : 0;
        genPath(GP_3D, component, set, count);
        result = messages.find(component, -1, 1);
        if (!result) {
            genPath(GP_2D, component, set, count);
            result = messages.find(component, -1, 1);
            if (!result)
                return 0;
        }
    }
    // A message at any stage leaves the component without lines, including those made before the
    // message came up.
    for (int end = 0; end < 2; ++end) {
        for (int kind : {1, 0})
            clearLine(paths.cutLine(set, component, end, kind));
        for (int kind : {1, 0, 2, 3})
            clearLine(paths.templatePath(set, component, end, kind));
    }
    return result;
}

// The view forgets its bounds before the module builds and gets the scene after, or null when no
// parts were made. The model is marked valid last, so a stop during the build leaves it out of
// date.
int JointWindow::build3D(int force, int wParam)
{
    if (!force && isvalid(PS_DISP, CV_MODEL3D, -1))
        return 0;
    invalidate(PS_DISP, CV_MODEL3D, -1);
    if (view3d && jointViews.forgetBounds)
        jointViews.forgetBounds(view3d);
    proc(hwndDialog, WM_USER_BUILD3D, static_cast<WPARAM>(wParam), 0);
    if (view3d && jointViews.showScene)
        jointViews.showScene(view3d, scene.hasParts() ? this : nullptr);
    markvalid(PS_DISP, CV_MODEL3D, -1);
    return 0;
}

// True means the work was not stopped; it is also returned when messages kept the model from being
// built. linesDone tells the handler which stage was interrupted and so how much to discard.
bool JointWindow::buildFor3D()
{
    bool linesDone = false;
    try {
        BuildWatch watch;
        pathsFor(-1, PS_DISP);
        linesDone = true;
        if (!messagelist_flag(messages, 1))
            proc(hwndDialog, WM_USER_DECLARERENDERPATHS, ALL_COMPONENTS, PS_DISP);
        // Tested again because declaring the render lines may have added a message.
        if (!messagelist_flag(messages, 1))
            build3D(0, 0);
        return true;
    } catch (const BuildStopped&) {
        // Lines cut short take the messages found on the way with them; a
        // model cut short only the model and the render lines.
        if (!linesDone) {
            invalidate(PS_DISP, CV_ALL, -1);
        } else {
            invalidate(PS_DISP, CV_RENDERPATHS, -1);
            invalidate(PS_DISP, CV_MODEL3D, -1);
        }
        // Set after the invalidation, because CV_ALL on the display set resets this flag to false.
        buildStopped = true;
        return false;
    }
}

// Code 0 stands for no message and is dropped.
void JointWindow::addMessage(int code, const char* text)
{
    if (code != 0)
        messages.add(code, text);
}
