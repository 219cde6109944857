// The steps of the node's hole merge on one component's template lines:
// holes refused or trimmed against the component's own end cut, long gaps
// of aligned holes filled, and overlapping holes merged into one outline.
#pragma once

#include <vector>

class CutPath;
class JointWindow;
struct NodeGeometry;

// The bevel lines of end k of component c: kinds 0 and 1 when the keyword
// of that end (PrimaryBevel for holes, SecondaryBevel for end cuts) is
// "bevelcut", else the combined kind-2 line.
std::vector<CutPath*> node_bevel_lines(JointWindow* joint, const NodeGeometry& g, int c, int set, int k);

void node_merge_refuse_and_trim(JointWindow* joint, const NodeGeometry& g, int c, int set);
void node_merge_fill_gaps(JointWindow* joint, const NodeGeometry& g, int c, int set);
void node_merge_overlaps(JointWindow* joint, const NodeGeometry& g, int c, int set);
