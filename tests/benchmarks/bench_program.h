// The running program for the benchmarks that time what a user waits for:
// started as WinMain starts it (headless, memory registry), new joints made
// through the frame's New Joint command, and every queued message run out.
#pragma once

#include "app/joint/joint_window.h"

namespace bench {

// Qt, the C number format and the headless layer; once per process.
void startLayer(int& argc, char** argv);
void endLayer();
// program_start with an empty command line; false when it refused.
bool startProgram();
void stopProgram();
// A new joint of the built-in class (e.g. "miter"), its first paint run out.
JointWindow* newJointOf(const char* moduleClass);
// Runs every posted message and every due timer until nothing is left.
void settle();

}  // namespace bench
