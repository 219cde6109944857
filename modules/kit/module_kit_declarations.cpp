// Which template lines a module prints and which the 3D builder trims the
// walls with, read from each component's construction entry of end 0.
#include "modules/kit/module_kit.h"

#include "app/joint/joint_path_state.h"
#include "app/joint/joint_window.h"
#include "app/host/module_messages.h"
#include "app/joint/message_list.h"
#include "geometry/path_set.h"
#include "modules/kit/kit_end_views.h"

#include <vector>

namespace {

// One stale component is enough for false, and the callers then rebuild all of them. A frame with
// no components counts as valid.
bool allValid(JointWindow* joint, const ModuleFrame& frame, int set, int kind)
{
    for (int c = 0; c < frame.componentCount; ++c)
        if (!joint->isvalid(set, kind, c))
            return false;
    return true;
}

// Asks through the joint's own message procedure instead of reading the frame's field, so a module
// that answers this message differently is respected. The answer starts at 0, so an unanswered
// message means no template.
bool hasTemplate(JointWindow* joint, int component)
{
    int answer = 0;
    joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(component),
                reinterpret_cast<LPARAM>(&answer));
    return answer == 1;
}

// A component the frame declares: its own HASTEMPLATE answer is 1 and, when
// the frame asks for it, no error is listed for it as a whole or for all.
bool declared(JointWindow* joint, const ModuleFrame& frame, int component)
{
    if (!hasTemplate(joint, component))
        return false;
    return !frame.templatesNeedNoError || joint->messages.find(component, -1, 1) == 0;
}

// A component without a wall parameter counts as wall 0, which makes kit_declare_print_ends add a
// single view for it.
float wallOf(JointWindow* joint, const KitComponent& c)
{
    return c.wallParam ? joint->getF(c.wallParam) : 0.0f;
}

}  // namespace

// The usual case of one printed end per component: end 0, with the component number as the tag.
void kit_declare_print(JointWindow* joint, const ModuleFrame& frame, int set)
{
    std::vector<KitPrintEnd> ends;
    for (int c = 0; c < frame.componentCount; ++c)
        ends.push_back({c, 0, c});  // tag: component + 256 x end
    kit_declare_print_ends(joint, frame, set, ends.data(), static_cast<int>(ends.size()));
}

// Rebuilds the print views of all components from the listed ends. An end is passed over when its
// component is out of range, is not declared or yields no construction entry.
void kit_declare_print_ends(JointWindow* joint, const ModuleFrame& frame, int set, const KitPrintEnd* ends,
                            int count)
{
    if (allValid(joint, frame, set, CV_PRINTPATHS))
        return;
    PathSet& paths = joint->paths;
    for (int c = 0; c < frame.componentCount; ++c)
        paths.clearViewGroup(c);
    const char* units = joint->getS("Units");
    // Asked once per component up front, since several ends may belong to the same component.
    std::vector<int> templated;
    for (int c = 0; c < frame.componentCount; ++c)
        templated.push_back(declared(joint, frame, c) ? 1 : 0);
    for (int i = 0; i < count; ++i) {
        const int c = ends[i].component;
        const int end = ends[i].end;
        ConstructionEntry e = CONSTRUCTION_EMPTY;
        // The range tests must stay in front, as they guard the index into templated. A nonzero
        // result from construction means there is no entry to use.
        if (c < 0 || c >= frame.componentCount || !templated[static_cast<size_t>(c)] ||
            frame.construction(joint, &e, c, end) != 0)
            continue;
        // One line is enough when both kinds are the same or the wall is exactly 0, since inside
        // and outside then coincide.
        const bool single = e.printKind2 == e.printKind1 || wallOf(joint, frame.components[c]) == 0.0f;
        // With a real wall, kinds 0 and 1 give roles 0 and 1, while a first kind of 3 gives role
        // 1. Kinds 1 and 1 give one view with role 2.
        const int firstRole = single ? 2 : (e.printKind1 == 0 || e.printKind1 == 2 ? 0 : 1);
        const int mode = joint->pathMode(c, end);
        const int tag = ends[i].tag;
        if (e.printKind1 != PRINTKIND_NONE)
            paths.addView(firstRole, c, &paths, c, end, e.printKind1, tag, units, mode, 0, 1, 0.0f, 0.0f, 0);
        // The test on single keeps the shared line from being added twice.
        if (e.printKind2 != PRINTKIND_NONE && !single)
            paths.addView(1, c, &paths, c, end, e.printKind2, tag, units, mode, 1, 0, 0.0f, 0.0f, 0);
    }
    // Components that got no view are marked too, otherwise allValid would fail and the views
    // would be rebuilt on every call.
    for (int c = 0; c < frame.componentCount; ++c)
        joint->markvalid(set, CV_PRINTPATHS, c);
}

// Row 0 takes the first print kind of each component and row 1 the second, both from end 0, with
// the component number as the column.
void kit_declare_render(JointWindow* joint, const ModuleFrame& frame)
{
    if (allValid(joint, frame, PS_DISP, CV_RENDERPATHS))
        return;
    PathSet& paths = joint->paths;
    const char* units = joint->getS("Units");
    // The components are cleared first: a frame that needs its templates
    // free of errors asks its own HASTEMPLATE answers, which validate.
    for (int c = 0; c < frame.componentCount; ++c) {
        paths.clearRowViews(0, c);
        paths.clearRowViews(1, c);
    }
    std::vector<int> shown;
    // A frame that does not need its templates free of errors shows every component without being
    // asked. Otherwise the component must be declared and flag 1 of the messages must be off.
    for (int c = 0; c < frame.componentCount; ++c)
        shown.push_back(!frame.templatesNeedNoError || (declared(joint, frame, c) && !joint->messages.flag(1)) ? 1 : 0);
    for (int c = 0; c < frame.componentCount; ++c) {
        ConstructionEntry e = CONSTRUCTION_EMPTY;
        // Without an entry or a first kind the component gets neither row, and its column stays
        // empty as cleared above.
        if (shown[static_cast<size_t>(c)] && frame.construction(joint, &e, c, 0) == 0 &&
            e.printKind1 != PRINTKIND_NONE) {
            const int mode = joint->pathMode(c, 0);
            paths.addRowView(0, c, &paths, c, 0, e.printKind1, c, units, mode, 0, 1, 0.0f, 0.0f, 0);
            paths.addRowView(1, c, &paths, c, 0, e.printKind2, c, units, mode, 1, 0, 0.0f, 0.0f, 0);
        }
        joint->markvalid(PS_DISP, CV_RENDERPATHS, c);
    }
}

// For modules where one construction entry, that of entryComponent at end 0, serves several ends.
// Validity is read from entryComponent but marked per column, so it must lie below columnCount for
// the next call to return early.
void kit_declare_render_ends(JointWindow* joint, const ModuleFrame& frame, int entryComponent, int columnCount,
                             const KitRenderEnd* ends, int count)
{
    if (joint->isvalid(PS_DISP, CV_RENDERPATHS, entryComponent))
        return;
    PathSet& paths = joint->paths;
    for (int column = 0; column < columnCount; ++column) {
        paths.clearRowViews(0, column);
        paths.clearRowViews(1, column);
    }
    ConstructionEntry entry = CONSTRUCTION_EMPTY;
    // When construction fails, the columns stay cleared and are still marked valid below, so
    // nothing is retried until they are invalidated.
    if (frame.construction(joint, &entry, entryComponent, 0) == 0)
        for (int i = 0; i < count; ++i)
            kit_add_end_render_views(joint, entry, ends[i].column, ends[i].component, ends[i].end, ends[i].tag,
                                     joint->pathMode(ends[i].component, ends[i].end));
    for (int column = 0; column < columnCount; ++column)
        joint->markvalid(PS_DISP, CV_RENDERPATHS, column);
}
