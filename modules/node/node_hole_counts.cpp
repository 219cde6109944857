// The hole sweep's counters held beside the joint while the sweep runs.
#include "modules/node/node_hole_counts.h"

#include "app/joint/joint_window.h"

namespace {

constexpr const char* HOLES = "holevalid";
constexpr const char* MISSES = "EndMissesMitered";

// The innermost live count: GenPath runs on one thread at a time.
thread_local NodeHoleCounts* current = nullptr;

}  // namespace

NodeHoleCounts::NodeHoleCounts(JointWindow* joint) : joint_(joint), outer_(current)
{
    // Only declared parameters are held: an undeclared one reads through
    // the module and takes no value, as the joint's own calls do.
    if (!joint || !joint->param(HOLES) || !joint->param(MISSES))
        return;
    holes = startHoles_ = joint->getI(HOLES);
    misses = startMisses_ = joint->getI(MISSES);
    live_ = true;
    current = this;
}

NodeHoleCounts::~NodeHoleCounts()
{
    if (!live_)
        return;
    current = outer_;
    if (holes != startHoles_)
        joint_->paramI(HOLES, holes, 0);
    if (misses != startMisses_)
        joint_->paramI(MISSES, misses, 0);
}

NodeHoleCounts* NodeHoleCounts::of(JointWindow* joint)
{
    for (NodeHoleCounts* c = current; c; c = c->outer_)
        if (c->joint_ == joint)
            return c;
    return nullptr;
}

void node_count_hole(JointWindow* joint)
{
    if (NodeHoleCounts* counts = NodeHoleCounts::of(joint)) {
        if (counts->holes > 0)
            ++counts->holes;
        return;
    }
    const int count = joint->getI(HOLES);
    if (count > 0)
        joint->paramI(HOLES, count + 1, 0);
}

void node_count_misses(JointWindow* joint, int found)
{
    if (!found)
        return;
    if (NodeHoleCounts* counts = NodeHoleCounts::of(joint)) {
        counts->misses |= found;
        return;
    }
    const int bits = joint->getI(MISSES);
    if ((bits | found) != bits)
        joint->paramI(MISSES, bits | found, 0);
}
