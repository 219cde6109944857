// Joint and project files (.kxj): writing one joint or every open ordinary
// joint, a quick look at a file, and turning a file into open joints.
#pragma once

#include "platform/wintypes.h"

#include <string>

class JointWindow;

inline constexpr int JOINT_OPEN_LIMIT = 70;  // a file is opened only while fewer joints are open

// Results of open_docfile.
enum DocfileOpen : int {
    DOCFILE_OPENED = 0,
    DOCFILE_NOT_OPENED = 1,     // declined, a joint refused to close, too many joints, or unreadable
    DOCFILE_NOT_PRODUCT = 2,    // the root is neither "tubrix" nor "korvadex"
    DOCFILE_NO_CLASS = 3,       // a joint element without class
    DOCFILE_UNKNOWN_CLASS = 4,  // a class no registered module has
    DOCFILE_NO_DIALOG = 5,      // a new joint's module dialog could not be made
    DOCFILE_DAMAGED = 6,        // cut short or with its tags changed: nothing is made from it
    DOCFILE_TOLD = 7,           // docfile_open_for_frame only: not opened, and the user was told why
};

// Why the last open_docfile that failed did, in words that complete "The
// file <path> could not be opened: ". Empty when there is no more to say
// than that it failed (the file is not there) or when the user has heard
// already (told: a project opened in part, a question declined, a joint's
// own report).
struct DocfileProblem {
    std::string text;
    bool told = false;
};
const DocfileProblem& docfile_problem();

// Results of probe_docfile.
enum DocfileProbe : int {
    PROBE_READ = 0,
    PROBE_CANNOT_OPEN = 1,
    PROBE_NOT_PRODUCT = 2,
    PROBE_NO_CLASS = 3,
};

// Flag bit of open_docfile: keep the file out of the recent files.
inline constexpr int DOCFILE_NO_RECENT = 1;

// Writes the joint as a joint file; the previous file is replaced only when
// the new one is completely written. asDefault 0 (a user's save) then
// stores the path in the joint, clears its changed flags and puts the path
// first in the recent files; asDefault 1 (the default joint of its class)
// changes none of these. 0 written; 1 not written, after a message.
int save_joint(JointWindow* joint, const char* path, int asDefault);
// The same without the message, for callers that report in their own words.
int write_joint_file(JointWindow* joint, const char* path, int asDefault);

// Writes every open joint that no other joint hosts, in list order; on
// success clears their changed flags and adds the path to the recent files.
// 0 written; 1 not written, after a message.
int save_project(const char* path);

// Looks into a file: the status, with PROBE_READ the number of root children
// in *childCount, and in classBuffer (260 bytes) the class of the last joint
// element, or "project" when there is more than one child.
int probe_docfile(const char* path, char* classBuffer, int* childCount);

// Reads a joint or project file into new joints. *joint receives the joint
// to activate (the last of the list) on success, else null.
int open_docfile(const char* path, JointWindow** joint, int flags);
