// The branch plate class's dialog and tabs follow its plate type: a choice
// posts the re-creation to the dialog, which on arrival has the host make
// the dialog of the new type, the template tabs made again and everything
// computed dropped. Its plate pieces and the post holes of the three-piece
// type get render views; none gets a print view.
#include "modules/branch/branch.h"

#include "app/host/module_messages.h"
#include "app/joint/joint_path_state.h"
#include "app/joint/joint_views.h"
#include "app/joint/joint_window.h"
#include "app/joint/message_list.h"
#include "geometry/path_set.h"
#include "platform/win.h"

namespace {

inline constexpr int PEN_EXTERNAL = 0, PEN_INTERNAL = 1;
inline constexpr int REFERENCE_LINE = 1;
inline constexpr int KIND_OUTLINE = 2;
inline constexpr int REFRESH_RECREATED = 5;

// Every template tab goes, last first (the tab control also holds the
// prompt and 3D tabs), and one comes back for each named component.
void rebuildTabs(JointWindow* joint)
{
    if (!joint->hwndTabs || !jointViews.deleteTab || !jointViews.insertTab)
        return;
    const int count = static_cast<int>(SendMessageA(joint->hwndTabs, TCM_GETITEMCOUNT, 0, 0));
    for (int t = count - 3; t >= 0; --t)
        jointViews.deleteTab(joint, t);
    for (int i = 0; i < JOINT_VIEW_COUNT; ++i) {
        if (!*joint->componentName(i))
            break;
        jointViews.insertTab(joint, i);
    }
}

// The module's own answer, preset 1.
bool hasTemplate(JointWindow* joint, int component)
{
    int answer = 1;
    joint->proc(joint->hwndDialog, WM_USER_HASTEMPLATE, static_cast<WPARAM>(component),
                reinterpret_cast<LPARAM>(&answer));
    return answer != 0;
}

}  // namespace

void branch_platerecreate(JointWindow* joint)
{
    // The dialog this arrived through is destroyed here; only the joint's
    // handle, which then names the new one, is used after it.
    SendMessageA(joint->hwndChild, WM_USER_RECREATEDLG, 0, branch_platetype(joint));
    rebuildTabs(joint);
    joint->invalidate(PS_PRINT, CV_ALL, -1, 0);
    joint->invalidate(PS_DISP, CV_ALL, -1, 0);
    SendMessageA(joint->hwndDialog, WM_USER_REFRESH, 0, REFRESH_RECREATED);
}

void branch_platetypechosen(JointWindow* joint, HWND dialog)
{
    PostMessageA(dialog, WM_USER_INITDLL, 0, 0);
    rebuildTabs(joint);
}

void branch_platerenderviews(JointWindow* joint)
{
    const BranchParams p = branch_params(joint);  // a copy: asking for templates validates
    PathSet& paths = joint->paths;
    const char* u = p.units.c_str();
    if (p.plateType == "threestraight" && p.postDiam > 0.0f) {
        // The posts' holes in the header, at its ends 1 and 2.
        const int b = p.primaryKeyword == "bevelcut" ? 1 : 0;
        for (int end : {1, 2}) {
            const int tag = 256 * end;
            paths.addRowView(0, 0, &paths, 0, end, 0, tag, u, 0, PEN_EXTERNAL, REFERENCE_LINE, 0.0f, 0.0f, 0);
            paths.addRowView(1, 0, &paths, 0, end, b, tag, u, 0, PEN_INTERNAL, 0, 0.0f, 0.0f, 0);
        }
    }
    const int plateKind = p.plateBevelKeyword == "bevelcut" ? 1 : 0;
    for (int J = 2; J <= 5; ++J) {
        bool has = hasTemplate(joint, J);
        if (joint->messages.find(J, -1, 1) || joint->messages.flag(1))
            has = false;
        const int id = branch_componentid(joint, J);
        if (!has || id < 0 || id > PLATE_ID_SADDLE)
            continue;
        if (id == PLATE_ID_SINGLE_PLATE) {
            // The single bent plate's hole for the branch, at its end 1.
            paths.addRowView(0, J, &paths, J, 1, KIND_OUTLINE, J + 256, u, 2, PEN_EXTERNAL, REFERENCE_LINE, 0.0f,
                             0.0f, 0);
            paths.addRowView(1, J, &paths, J, 1, KIND_OUTLINE, J + 256, u, 2, PEN_INTERNAL, 0, 0.0f, 0.0f, 0);
        }
        const int pm = joint->pathMode(J, 0);
        const bool plate = id == PLATE_ID_SINGLE_PLATE || id == PLATE_ID_SPLIT_A || id == PLATE_ID_SPLIT_B ||
                           id == PLATE_ID_STRAIGHT_A || id == PLATE_ID_STRAIGHT_B;
        const bool form = id == PLATE_ID_SINGLE_FORM || id == PLATE_ID_FORM_A || id == PLATE_ID_FORM_B ||
                          id == PLATE_ID_SADDLE;
        if (!plate && !form)
            continue;
        paths.addRowView(0, J, &paths, J, 0, 0, J, u, pm, PEN_EXTERNAL, REFERENCE_LINE, 0.0f, 0.0f, 0);
        paths.addRowView(1, J, &paths, J, 0, plate ? plateKind : 0, J, u, pm, PEN_INTERNAL, 0, 0.0f, 0.0f, 0);
    }
}
