// A long build on the UI thread (the 3D tab's lines and model) that the user
// may stop with Esc. While a BuildWatch lives, the joints' point functions
// look now and then whether the user has pressed Esc; when so, the look
// throws BuildStopped out of the build, to where the watch was made.
// The builder then drops what it had made: a stopped build leaves nothing
// half done behind.
#pragma once

struct BuildStopped {};

class BuildWatch {
public:
    BuildWatch();
    ~BuildWatch();
    BuildWatch(const BuildWatch&) = delete;
    BuildWatch& operator=(const BuildWatch&) = delete;
};

// Called by the point functions: nothing while no watch lives, a look at
// the keyboard at most every LOOK_EVERY_MS while one does.
void buildwatch_poll();
inline constexpr unsigned LOOK_EVERY_MS = 40;

// Tests: asked in place of the keyboard, at every poll; null restores the keyboard.
using BuildStopQuestion = bool (*)();
void buildwatch_setquestion(BuildStopQuestion question);
