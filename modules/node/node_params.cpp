// The node's parameters, read by name once into its record: every other
// node function takes them from node_params.
#include "modules/node/node.h"

#include <algorithm>
#include <string>

#include "app/joint/joint_window.h"

namespace {

// Per-pipe parameters are named by prefix and zero-based index, so "OD_" with 2 reads "OD_2".
float familyValue(JointWindow* joint, const char* prefix, int i)
{
    return joint->getF((prefix + std::to_string(i)).c_str());
}

}  // namespace

NodeParams node_read_params(JointWindow* joint)
{
    NodeParams p;
    p.mitered = node_is_mitered(joint);
    p.jointCount = joint->getI("JointCount");
    // Only the record's size is limited; jointCount keeps the value as read, so loops over pipes
    // must go by pipes.size(). A negative count gives an empty list.
    const int pipes = std::clamp(p.jointCount, 0, NODE_RECORD_PIPES);
    p.pipes.resize(static_cast<size_t>(pipes));
    for (int i = 0; i < pipes; ++i) {
        NodePipe& pipe = p.pipes[static_cast<size_t>(i)];
        pipe.od = familyValue(joint, "OD_", i);
        pipe.wall = familyValue(joint, "Wall_", i);
        pipe.angle = familyValue(joint, "BranchAngle_", i);
        pipe.displacement = familyValue(joint, "Displacement_", i);
        pipe.offset = familyValue(joint, "Offset_", i);
        pipe.rotation = familyValue(joint, "Rotation_", i);
    }
    // Without a miter the angle keeps the default from NodeParams, so check mitered before using
    // it.
    if (p.mitered)
        p.miterAngle = joint->getF("MiterAngle");
    p.units = joint->getS("Units");
    p.throughSurface = joint->getS("ThroughSurface");
    p.primaryBevel = joint->getS("PrimaryBevel");
    p.secondaryBevel = joint->getS("SecondaryBevel");
    return p;
}

// Passes node_read_params as the reader and returns a reference to the joint's record, not a copy.
const NodeParams& node_params(JointWindow* joint)
{
    return kit_record(joint, node_read_params);
}
