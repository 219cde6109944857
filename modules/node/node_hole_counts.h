// The hole counter "holevalid" and the miss bits "EndMissesMitered" of one
// hole sweep. Every point of the sweep counts into them; while a count
// lives they are held here, read from the joint's parameters once when it
// starts and written back once when it ends, so that a point parses no
// parameter text (and moves the parameter revision at most once a sweep).
#pragma once

class JointWindow;

class NodeHoleCounts {
public:
    explicit NodeHoleCounts(JointWindow* joint);
    ~NodeHoleCounts();
    NodeHoleCounts(const NodeHoleCounts&) = delete;
    NodeHoleCounts& operator=(const NodeHoleCounts&) = delete;

    // The live count of the joint, or null: then the parameters themselves.
    static NodeHoleCounts* of(JointWindow* joint);

    int holes = 0;   // "holevalid"
    int misses = 0;  // "EndMissesMitered"

private:
    JointWindow* joint_;
    bool live_ = false;
    int startHoles_ = 0, startMisses_ = 0;
    NodeHoleCounts* outer_;
};

// "holevalid" one higher when it is above 0.
void node_count_hole(JointWindow* joint);
// found added to the bits of "EndMissesMitered".
void node_count_misses(JointWindow* joint, int found);
