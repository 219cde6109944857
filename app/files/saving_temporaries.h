// The temporary files a save writes beside its file ("<file>.saving<N>"):
// making one that is locked for as long as its writer lives, and removing
// the ones a killed save left behind.
#pragma once

#include <string>

// Creates a new temporary beside target, opened for writing and locked
// (flock) until the descriptor is closed. Returns the descriptor with its
// name in `name`, or -1 with errno set when none could be made.
int create_saving_temporary(const std::string& target, std::string& name);

// Removes from folder the temporaries that earlier saves of this program
// left behind: files named "<file>.saving<N>" that belong to this user, that
// no living save holds locked, and that hold what this program writes (or
// nothing, when they are older than a minute). Any other file is left alone.
void remove_stale_saving_temporaries(const std::string& folder);
