// How many joints of each module class were started: "class_<class>" in the
// registry section "Recent". The open screen ranks joint types by them.
#pragma once

// Counts one start of the class. When the count passes 1000 every positive
// counter of the module table's classes is halved, the counted one included.
void usage_count(const char* className);
// The counter of a class; 0 when missing.
int usage_of(const char* className);

// While one lives, the starts usage_count is told of are kept, and the last
// one to end counts them all, in order and as usage_count would, in one turn
// at the history with one write per changed counter: a project of many
// joints writes each class's counter once, not once per joint.
class UsageCountBatch {
public:
    UsageCountBatch();
    ~UsageCountBatch();
    UsageCountBatch(const UsageCountBatch&) = delete;
    UsageCountBatch& operator=(const UsageCountBatch&) = delete;
};
