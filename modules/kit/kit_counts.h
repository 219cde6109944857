// The count of a joint's blocks, rows or pipes as a file gave it: held to
// what the module can show before anything is built from it, the records of
// the entries beyond dropped, and the user told once.
#pragma once

class JointWindow;

struct KitCountLimit {
    const char* name;                 // the count parameter, "JointCount"
    int lowest, highest;              // the counts the module allows
    const char* const* families;      // prefixes of the indexed records of each entry
    int familyCount;
    const char* entries;              // what the count counts, plural: "pipes"
    const char* holder;               // "a node", for "a node holds 0 to 69 pipes"
    // A count below lowest is held to the entries whose records the file
    // holds (one past the highest index of any family), within the bounds,
    // rather than to lowest.
    bool belowToRecords = false;
};

// Holds the count to lowest .. highest. A count outside is set to the
// nearer bound, or below lowest to the entries the records hold when the
// limit asks for it (the joint then differs from its file and counts as
// changed), every record of a family whose index is at or above the held
// count goes, and a message box on the frame names the file, the joint and
// both counts. False when the count was already within the bounds.
bool kit_hold_count(JointWindow* joint, const KitCountLimit& limit);
