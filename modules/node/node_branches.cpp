// Editing the node's branch list: a branch appended, deleted or moved. The
// list lives in the parameters: JointCount and six records per pipe index;
// every edit keeps exactly the indexes below JointCount, each with its six
// records, and the shape slots and template tabs follow the components.
#include "modules/node/node.h"

#include <string>

#include "app/host/module_messages.h"
#include "app/joint/joint_views.h"
#include "app/joint/joint_window.h"
#include "geometry/shape_params.h"
#include "platform/win.h"

namespace {

// The families in the order the edits copy them.
const char* const COPY_ORDER[NODE_FAMILY_COUNT] = {"Wall_", "OD_", "BranchAngle_", "Displacement_", "Rotation_",
                                                   "Offset_"};

// The records a new branch g starts with: sizes empty, at right angles.
void declareBranch(JointWindow* joint, int g)
{
    const std::string od = kit_indexed("OD_", g), wall = kit_indexed("Wall_", g), angle = kit_indexed("BranchAngle_", g),
                      displacement = kit_indexed("Displacement_", g), rotation = kit_indexed("Rotation_", g),
                      offset = kit_indexed("Offset_", g);
    const ParamDecl decls[] = {
        {od.c_str(), NODE_ID_OD + g, "", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {wall.c_str(), NODE_ID_WALL + g, "", PV_REAL, PF_LENGTH, CK_SIZECOMBO},
        {angle.c_str(), NODE_ID_ANGLE + g, "90", PV_REAL, 0, CK_EDIT},
        {displacement.c_str(), NODE_ID_DISPLACEMENT + g, "0", PV_REAL, 0, CK_EDIT},
        {rotation.c_str(), NODE_ID_ROTATION + g, "0", PV_REAL, 0, CK_EDIT},
        {offset.c_str(), NODE_ID_OFFSET + g, "0", PV_REAL, 0, CK_EDIT},
    };
    // Records of g left by a file whose JointCount was lower are reset in
    // place rather than added twice.
    kit_reset_params(&joint->paramMap, decls, NODE_FAMILY_COUNT);
}

void freeShape(JointWindow* joint, int c)
{
    if (c < 0 || static_cast<size_t>(c) >= joint->shapes.size())
        return;
    delete joint->shapes[static_cast<size_t>(c)];
    joint->setShape(c, nullptr);
}

void copyText(JointWindow* joint, const std::string& from, const std::string& to, int flags)
{
    const std::string text = joint->getS(from.c_str());
    if (joint->param(to.c_str()))
        joint->paramS(to.c_str(), text.c_str(), flags);
}

void dropRecord(JointWindow* joint, const std::string& name)
{
    auto found = joint->paramMap.find(name.c_str());
    if (found == joint->paramMap.end())
        return;
    Param* p = found->second;
    joint->paramMap.erase(found);  // the key points into the record: erased first
    delete p;
    param_revision_next();
}

void postRecreate(JointWindow* joint, int count)
{
    if (joint->hwndDialog)
        PostMessage(joint->hwndDialog, WM_USER_INITDLL, 0, count);
}

int branchComponent(JointWindow* joint, int pipe)
{
    return node_is_mitered(joint) ? pipe + 1 : pipe;
}

}  // namespace

bool node_add_branch(JointWindow* joint, bool copyPlacement)
{
    const int g = joint->getI("JointCount");
    const int n = g + 1;
    if (g < 0 || n > node_max_pipes(node_is_mitered(joint)))
        return false;
    // The records first: the count's notification already asks for the
    // new component's shape and parameters.
    declareBranch(joint, g);
    joint->paramI("JointCount", n, 0);
    if (n > 2) {
        for (const char* family : {"OD_", "Wall_"})
            copyText(joint, kit_indexed(family, g - 1), kit_indexed(family, g), 0);
        if (copyPlacement)
            for (const char* family : {"BranchAngle_", "Displacement_", "Rotation_", "Offset_"})
                joint->paramF(kit_indexed(family, g).c_str(), joint->getF(kit_indexed(family, g - 1).c_str()), 0);
    }
    const int c = branchComponent(joint, g);
    freeShape(joint, c);
    joint->setShape(c, create_shapeparams(joint->componentType(c), joint, c));
    if (jointViews.insertTab)
        jointViews.insertTab(joint, c);
    postRecreate(joint, n);
    return true;
}

bool node_delete_branch(JointWindow* joint, int branch, bool recreate)
{
    const int n = joint->getI("JointCount");
    // Only an existing branch, and never the last one left.
    if (branch < 1 || branch >= n || n <= 2)
        return false;
    for (int j = branch + 1; j < n; ++j)
        for (const char* family : COPY_ORDER)
            copyText(joint, kit_indexed(family, j), kit_indexed(family, j - 1),
                     std::string(family) == "Offset_" ? 0 : PARAM_SET_QUIET);
    freeShape(joint, branchComponent(joint, n - 1));
    for (const char* family : COPY_ORDER)
        dropRecord(joint, kit_indexed(family, n - 1));
    if (jointViews.deleteTab)
        jointViews.deleteTab(joint, branchComponent(joint, branch));
    joint->paramI("JointCount", n - 1, 0);
    if (recreate)
        postRecreate(joint, n - 1);
    return true;
}

bool node_swap_branches(JointWindow* joint, int h, bool recreate)
{
    if (h < 2 || h >= joint->getI("JointCount"))
        return false;
    for (const char* family : COPY_ORDER) {
        const std::string lower = kit_indexed(family, h - 1), upper = kit_indexed(family, h);
        const std::string lowerText = joint->getS(lower.c_str()), upperText = joint->getS(upper.c_str());
        const bool last = std::string(family) == "Offset_";
        joint->paramS(lower.c_str(), upperText.c_str(), PARAM_SET_QUIET);
        joint->paramS(upper.c_str(), lowerText.c_str(), last ? 0 : PARAM_SET_QUIET);
    }
    if (recreate)
        postRecreate(joint, 0);
    return true;
}
